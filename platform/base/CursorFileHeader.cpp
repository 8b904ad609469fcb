/*
 * Checks a cursor file's directory and takes the first image's entry from it. Parse tests the
 * length before each read and returns at the first failure with a new object holding just the
 * error, so a failed result shows zeros and no half-read values. Numbers are put together byte by
 * byte, low byte first, whatever the machine's own order.
 */
#include "CursorFileHeader.h"

namespace {

std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadU32(const std::uint8_t* p) {
    // Each byte is widened before shifting; as an int, a top byte of 0x80 or more would be shifted
    // into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// A width or height byte of 0 stands for 256 pixels.
int EntryDimension(std::uint8_t value) { return value == 0 ? 256 : value; }

}  // namespace

CursorFileHeader CursorFileHeader::Parse(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < kDirectorySize) return CursorFileHeader(Error::TooShort);
    if (ReadU16(data) != 0 || ReadU16(data + 2) != 2) return CursorFileHeader(Error::NotACursor);
    const std::uint16_t count = ReadU16(data + 4);
    if (count == 0) return CursorFileHeader(Error::NoImages);
    // The whole directory must be present although one entry is read: two images need 6 + 2 * 16 =
    // 38 bytes.
    const std::uint64_t directoryEnd = kDirectorySize + std::uint64_t{kEntrySize} * count;
    if (size < directoryEnd) return CursorFileHeader(Error::TooShort);

    const std::uint8_t* entry = data + kDirectorySize;
    CursorFileHeader header(Error::None);
    header.m_imageCount = count;
    header.m_width = EntryDimension(entry[0]);
    header.m_height = EntryDimension(entry[1]);
    header.m_hotSpotX = ReadU16(entry + 4);
    header.m_hotSpotY = ReadU16(entry + 6);
    header.m_imageSize = ReadU32(entry + 8);
    header.m_imageOffset = ReadU32(entry + 12);

    // Added in 64 bits, since 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 bits and pass the size
    // test.
    const std::uint64_t imageEnd = std::uint64_t{header.m_imageOffset} + header.m_imageSize;
    if (header.m_imageSize == 0 || header.m_imageOffset < directoryEnd || imageEnd > size) {
        return CursorFileHeader(Error::ImageOutsideFile);
    }
    // Positions count from 0, so a 32-pixel width allows 0 to 31.
    if (header.m_hotSpotX >= header.m_width || header.m_hotSpotY >= header.m_height) {
        return CursorFileHeader(Error::HotSpotOutside);
    }
    return header;
}
