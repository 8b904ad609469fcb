#pragma once

#include <cstddef>
#include <cstdint>

// Whether the bytes of a JPEG or GIF file end before its (first) image does. Their decoders
// take such a file as a whole image whose missing part is grey or empty, so a file cut short
// would be shown half drawn. Walks the file's segments and blocks only; the pixel data itself
// is left to the decoder. False for every other kind of file.
bool IsImageCutShort(const uint8_t* data, std::size_t size);
