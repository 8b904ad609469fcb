/*
 * Turns Qt's mouse and paint events into message-style handlers for derived views. A mouse event
 * becomes a message code with flags and packed client coordinates in SendMouseMessage, and
 * WindowProc unpacks it and calls the matching handler. Painting fills the uncovered background in
 * an off-screen buffer, lets OnPrepareDC set up the context and OnDraw draw, then copies the
 * result to the viewport. The view is registered as an observer of its document for as long as it
 * holds it.
 */
#include "CView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include "AfxMessageBox.h"
#include "CDC.h"
#include "CDocument.h"

namespace {

unsigned KeyFlags(const QMouseEvent* event) {
    unsigned flags = 0;
    // buttons() is the state after the event: a press includes its own button, a release no longer
    // does.
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (event->modifiers() & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier) flags |= MK_CONTROL;
    if (event->modifiers() & Qt::AltModifier) flags |= MK_ALT;
    return flags;
}

// The message of a button event; 0 for buttons a view does not hear of.
UINT ButtonMessage(Qt::MouseButton button, UINT left, UINT right, UINT middle) {
    switch (button) {
        case Qt::LeftButton:
            return left;
        case Qt::RightButton:
            return right;
        case Qt::MiddleButton:
            return middle;
        default:
            return 0;
    }
}

}  // namespace

CView::CView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // Without tracking, moves would arrive only while a button is down.
    viewport()->setMouseTracking(true);
    // The paint fills every pixel it is asked for, background included.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
}

CView::~CView() { SetDocument(nullptr); }

void CView::SetDocument(CDocument* document) {
    if (document == m_pDocument) return;
    if (m_pDocument != nullptr) m_pDocument->RemoveObserver(this);
    m_pDocument = document;
    if (m_pDocument != nullptr) m_pDocument->AddObserver(this);
}

void CView::OnInitialUpdate() { Invalidate(true); }

void CView::OnPrepareDC(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void CView::Invalidate(bool /*erase*/) { viewport()->update(); }

void CView::GetClientRect(CRect* rect) const {
    if (rect != nullptr) *rect = CRect(0, 0, viewport()->width(), viewport()->height());
}

void CView::ShowMessage(const std::string& text, IUserDialogs::Icon icon) const {
    AfxTellUser(text, icon);
}

void CView::paintEvent(QPaintEvent* event) {
    const QRect area = event->rect() & viewport()->rect();
    if (area.isEmpty()) return;
    // The buffer is replaced only when it is too small, and then takes at least the viewport's
    // size: a 200 by 50 area in an 800 by 600 window allocates 800 by 600, so later partial paints
    // reuse it. A failed allocation leaves it null, and the next paint tries again.
    if (m_paintBuffer.width() < area.width() || m_paintBuffer.height() < area.height()) {
        m_paintBuffer = QImage(viewport()->size().expandedTo(area.size()), QImage::Format_RGB32);
        if (m_paintBuffer.isNull()) return;
    }
    // The area is drawn off screen and then put on the screen in one copy.
    const QPoint origin = area.topLeft();
    const QRgb background = viewport()->palette().color(viewport()->backgroundRole()).rgb();
    {
        CDC dc(&m_paintBuffer, origin, area);
        // The buffer may still hold an earlier paint's pixels, so OnDraw must cover whatever part
        // of the area OpaqueClientRect claims; the rest gets the background here.
        const QRegion uncovered = QRegion(area).subtracted(OpaqueClientRect());
        for (const QRect& part : uncovered) {
            dc.FillSolidRect(part.left(), part.top(), part.width(), part.height(),
                             RGB(qRed(background), qGreen(background), qBlue(background)));
        }
        // Comes after the fill, whose rectangles are in client coordinates and must not be
        // scrolled or zoomed.
        OnPrepareDC(&dc);
        OnDraw(&dc);
    }
    QPainter painter(viewport());
    painter.drawImage(origin, m_paintBuffer, QRect(QPoint(0, 0), area.size()));
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const auto flags = static_cast<unsigned>(wParam);
    // Each coordinate travels in 16 bits of lParam, so values outside -32768 to 32767 do not
    // survive the trip.
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
        case WM_LBUTTONDOWN:
            OnLButtonDown(flags, point);
            break;
        case WM_LBUTTONUP:
            OnLButtonUp(flags, point);
            break;
        case WM_LBUTTONDBLCLK:
            OnLButtonDblClk(flags, point);
            break;
        case WM_RBUTTONDOWN:
            OnRButtonDown(flags, point);
            break;
        case WM_RBUTTONUP:
            OnRButtonUp(flags, point);
            break;
        case WM_MOUSEMOVE:
            OnMouseMove(flags, point);
            break;
        default:
            break;
    }
    return 0;
}

void CView::SendMouseMessage(UINT message, QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    // While a button is down the pointer may leave the view and its messages still come
    // here; a view hears only of the pointer inside its client area.
    if (message == 0 || !viewport()->rect().contains(position)) return;
    WindowProc(message, KeyFlags(event), MAKELPARAM(position.x(), position.y()));
}

void CView::mousePressEvent(QMouseEvent* event) {
    // Sent for each press, even of a button that has no message, and before the handler runs.
    emit activated(this);
    SendMouseMessage(ButtonMessage(event->button(), WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN),
                     event);
}

void CView::mouseReleaseEvent(QMouseEvent* event) {
    SendMouseMessage(ButtonMessage(event->button(), WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP),
                     event);
}

// Qt reports a double click as press, release, press, double click, release: the second
// release still arrives, so a double click is two releases, as the handlers expect.
void CView::mouseDoubleClickEvent(QMouseEvent* event) {
    SendMouseMessage(
        ButtonMessage(event->button(), WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK),
        event);
}

void CView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    if (viewport()->rect().contains(position)) {
        // Set before the message goes out, so OnMouseMove already finds the new place. A drag
        // outside the viewport clears it and sends no message.
        m_pointer = CPoint(position.x(), position.y());
    } else {
        m_pointer.reset();
    }
    SendMouseMessage(WM_MOUSEMOVE, event);
}

bool CView::viewportEvent(QEvent* event) {
    // No move event tells that the pointer has left, so the stored place is cleared here.
    if (event->type() == QEvent::Leave) m_pointer.reset();
    return QAbstractScrollArea::viewportEvent(event);
}
