/*
 * Takes one snapshot of the three lock keys by asking the X server for its named indicators;
 * without an X11 display the defaults, off, are returned.
 */
#include "CLockKeyState.h"

#include <qguiapplication_platform.h>
#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace {

bool IndicatorOn(Display* display, const char* name) {
    // True means look up only: a name the server does not know gives None instead of a new atom.
    Atom atom = XInternAtom(display, name, True);
    if (atom == None) return false;
    Bool on = False;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return false;
    return on == True;
}

}  // namespace

CLockKeyState CLockKeyState::Read() {
    CLockKeyState state;
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (display == nullptr) return state;
    state.m_capsLock = IndicatorOn(display, "Caps Lock");
    state.m_numLock = IndicatorOn(display, "Num Lock");
    state.m_scrollLock = IndicatorOn(display, "Scroll Lock");
    return state;
}
