/*
 * Stores a checked style and the low 24 bits of the colour; creation always succeeds.
 */
#include "CPen.h"

bool CPen::CreatePen(int style, int /*width*/, COLORREF color) {
    const bool known = style == PS_SOLID || style == PS_DASH || style == PS_DOT || style == PS_NULL;
    m_style = known ? style : PS_SOLID;
    m_color = color & 0x00ffffff;
    MarkCreated();
    return true;
}
