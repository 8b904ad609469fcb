#pragma once

#include "CGdiObject.h"
#include "GdiDefs.h"

// A brush that fills the inside of figures with one colour, or a hollow one that leaves it.
class CBrush : public CGdiObject {
public:
    CBrush() : CGdiObject(Kind::Brush) {}
    explicit CBrush(COLORREF color) : CBrush() { CreateSolidBrush(color); }

    bool CreateSolidBrush(COLORREF color);
    bool CreateHollowBrush();

    bool IsHollow() const { return m_hollow; }
    COLORREF Color() const { return m_color; }

private:
    bool m_hollow = false;
    COLORREF m_color = 0;
};
