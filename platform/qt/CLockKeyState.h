#pragma once

// Reads whether Caps Lock, Num Lock and Scroll Lock are on, from the X server's keyboard
// indicators. Where the program does not run on X11 (or under the offscreen platform), every
// key reads as off.
class CLockKeyState {
public:
    bool m_capsLock = false;
    bool m_numLock = false;
    bool m_scrollLock = false;

    static CLockKeyState Read();
};
