// Feeds arbitrary bytes to the companion's tileset reader: the type by content, the BMP checks,
// or libpng, giflib and libjpeg behind the header's size check. Nothing may crash, read outside
// its buffers, leak what a long jump out of a decoder left behind, or allocate without bound; a
// refusal is a fine outcome.

#include <cstddef>
#include <cstdint>

#include "TilesetImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    TilesetImage image;
    (void)image.Decode(data, size);
    return 0;
}
