#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The editor's own start-up options, --open MAP, --tileset FILE and --tile-size WxH (also
// written --open=MAP, --tileset=FILE, --tile-size=WxH), taken out of the arguments before the
// framework reads the rest. Read before anything needs a display, so that a bad value ends the
// program at once.
class EditorOptions {
public:
    // Before QApplication took Qt's own options out, the value of one (-platform offscreen)
    // would pass for a file named beside --open: with any "-" argument left, that clash is
    // looked for only once they are out.
    enum class QtOptions { StillIn, TakenOut };

    static EditorOptions Parse(const std::vector<std::string>& args,
                               QtOptions qtOptions = QtOptions::TakenOut);

    // Why the options cannot be used (UTF-8, one line); empty when they can.
    const std::string& Error() const { return m_error; }
    // The map --open names; nothing without --open, and nothing for a bare --open at the end,
    // which is what a desktop entry's "--open %f" gives when no file was chosen.
    const std::optional<std::string>& Open() const { return m_open; }
    const std::optional<std::string>& Tileset() const { return m_tileset; }
    bool HasTileSize() const { return m_tileWidth != 0; }
    uint32_t TileWidth() const { return m_tileWidth; }
    uint32_t TileHeight() const { return m_tileHeight; }
    // The arguments without these options and their values, in their order.
    const std::vector<std::string>& Rest() const { return m_rest; }

    // "WxH" with both at least 1 and within 32 bits, digits only.

private:
    bool TakeValue(const std::string& name, const std::string& value);
    bool HasPlainArgument(QtOptions qtOptions) const;

    std::string m_error;
    bool m_openGiven = false;
    std::optional<std::string> m_open;
    std::optional<std::string> m_tileset;
    uint32_t m_tileWidth = 0;
    uint32_t m_tileHeight = 0;
    std::vector<std::string> m_rest;
};
