// Feeds arbitrary bytes to the BMP damage check. It reads only inside the bytes it is given
// (the sanitizers watch that), and it always ends: every step of its walks consumes input.

#include <cstddef>
#include <cstdint>

#include "BmpFileCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FindBmpDefect(data, size);
    return 0;
}
