#pragma once

#include "CGdiObject.h"
#include "GdiDefs.h"

// A pen for outlines: solid, dashed or dotted, one pixel wide, of one colour.
class CPen : public CGdiObject {
public:
    CPen() : CGdiObject(Kind::Pen) {}
    CPen(int style, int width, COLORREF color) : CPen() { CreatePen(style, width, color); }

    // Any width draws one pixel wide; an unknown style draws solid.
    bool CreatePen(int style, int width, COLORREF color);

    int Style() const { return m_style; }
    COLORREF Color() const { return m_color; }

private:
    int m_style = PS_SOLID;
    COLORREF m_color = 0;
};
