/*
 * Sets a brush's state in place, keeping a colour's low 24 bits.
 */
#include "CBrush.h"

bool CBrush::CreateSolidBrush(COLORREF color) {
    m_hollow = false;
    m_color = color & 0x00ffffff;
    MarkCreated();
    return true;
}

bool CBrush::CreateHollowBrush() {
    m_hollow = true;
    m_color = 0;
    MarkCreated();
    return true;
}
