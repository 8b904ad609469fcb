/*
 * Hands out six shared pens and brushes, built together on the first GetStockObject call and kept
 * until the program ends. Callers receive a pointer to the same object each time, so they must not
 * free it, and a change made through one pointer is seen by the others.
 */
#include "CGdiObject.h"

#include "CBrush.h"
#include "CPen.h"

namespace {

CPen MakePen(int style, COLORREF color) { return CPen(style, 1, color); }

CBrush MakeHollowBrush() {
    CBrush brush;
    brush.CreateHollowBrush();
    return brush;
}

}  // namespace

CGdiObject* CGdiObject::GetStockObject(int index) {
    static CBrush whiteBrush(RGB(255, 255, 255));
    static CBrush blackBrush(RGB(0, 0, 0));
    static CBrush nullBrush = MakeHollowBrush();
    static CPen whitePen = MakePen(PS_SOLID, RGB(255, 255, 255));
    static CPen blackPen = MakePen(PS_SOLID, RGB(0, 0, 0));
    static CPen nullPen = MakePen(PS_NULL, 0);
    switch (index) {
        case WHITE_BRUSH:
            return &whiteBrush;
        case BLACK_BRUSH:
            return &blackBrush;
        case NULL_BRUSH:
            return &nullBrush;
        case WHITE_PEN:
            return &whitePen;
        case BLACK_PEN:
            return &blackPen;
        case NULL_PEN:
            return &nullPen;
        default:
            return nullptr;
    }
}
