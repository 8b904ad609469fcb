#pragma once

#include <cstdint>

// The map reader's fast path: the cells of the shape that every save writes, read many bytes at
// a time. It takes exactly these shapes and nothing else:
//   - at the start of a row (column 0): nothing, "\n" or "\r\n";
//   - a cell that is not the row's last: one to three decimal digits, then "|";
//   - the row's last cell: one to three digits, then a byte that is no digit, left unread.
// At the first byte that does not fit it stops at the start of that cell (after the row's line
// end, which the general reader would have skipped the same way), so that the general reader
// takes over there and reads what it would have read from the start. Every number it takes is
// 0 to 999, which the general reader takes too and stores the same way (minus 1).
class CommonShapeCells {
public:
    struct Stop {
        const char* next;  // the first byte not read
        int32_t column;    // the first cell not read; the row's width once it is complete
        // The row's line end was read; the line starts here.
        const char* lineStart;
        // Stopped only because the bytes in hand ran out; more of them may let it go on.
        bool wantsMoreBytes;
    };

    // Reads row[column] to row[columns - 1] from [next, end), as far as the shape goes. Every
    // value it stores fits either width.
    static Stop ReadRow(const char* next, const char* end, int16_t* row, int32_t column,
                        int32_t columns);
    static Stop ReadRow(const char* next, const char* end, int32_t* row, int32_t column,
                        int32_t columns);
};
