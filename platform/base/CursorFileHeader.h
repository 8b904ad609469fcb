#pragma once

#include <cstddef>
#include <cstdint>

// The directory at the start of a Windows cursor file, read as far as the first image: its size,
// where its bytes lie and its hot spot, which image decoders drop.
class CursorFileHeader {
public:
    enum class Error {
        None,
        TooShort,          // fewer bytes than the directory needs
        NotACursor,        // reserved field not 0, or type not 2 (1 is an icon)
        NoImages,          // the directory lists no image
        ImageOutsideFile,  // the first image is empty, starts inside the directory or ends past
                           // the end of the file
        HotSpotOutside,    // the hot spot does not lie on the first image
    };

    static constexpr std::size_t kDirectorySize = 6;
    static constexpr std::size_t kEntrySize = 16;

    // Reads the directory from a file's first `size` bytes; never reads past them.
    static CursorFileHeader Parse(const std::uint8_t* data, std::size_t size);

    bool IsValid() const { return m_error == Error::None; }
    Error GetError() const { return m_error; }
    int ImageCount() const { return m_imageCount; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int HotSpotX() const { return m_hotSpotX; }
    int HotSpotY() const { return m_hotSpotY; }
    std::uint32_t ImageOffset() const { return m_imageOffset; }
    std::uint32_t ImageSize() const { return m_imageSize; }

private:
    explicit CursorFileHeader(Error error) : m_error(error) {}

    Error m_error = Error::None;
    int m_imageCount = 0;
    int m_width = 0;
    int m_height = 0;
    int m_hotSpotX = 0;
    int m_hotSpotY = 0;
    std::uint32_t m_imageOffset = 0;
    std::uint32_t m_imageSize = 0;
};
