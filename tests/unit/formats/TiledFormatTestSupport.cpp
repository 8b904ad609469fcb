/*
 * Gives the format tests their fixture bytes, a small expected map, a reading that keeps result
 * and error together, and the comparison and printing that googletest needs for readable failures.
 */
#include "TiledFormatTestSupport.h"

#include <fstream>
#include <sstream>

std::string Fixture(const std::string& name) {
    // Binary mode keeps line ends as stored. A file that cannot be opened gives an empty string,
    // not an error.
    std::ifstream in(std::string(TESSARY_TMX_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TileMap SmallMap() { return TileMap{3, 2, {0, -1, 5, -1, 12, -1}}; }

Reading ReadWith(const IMapFormat& format, std::string bytes, const ReadOptions& options) {
    Reading reading;
    reading.map = format.Read(bytes, options, reading.error);
    return reading;
}

// Sizes count too: 3 x 2 and 2 x 3 can hold equal cells.
bool operator==(const TileMap& a, const TileMap& b) {
    return a.columns == b.columns && a.rows == b.rows && a.cells == b.cells;
}

std::ostream& operator<<(std::ostream& out, const TileMap& map) {
    out << map.columns << "x" << map.rows << " {";
    // Stops after 64 cells to keep failure messages short.
    for (std::size_t i = 0; i < map.cells.size() && i < 64; ++i)
        out << (i ? "," : "") << map.cells[i];
    return out << (map.cells.size() > 64 ? ",...}" : "}");
}

std::ostream& operator<<(std::ostream& out, const FormatError& error) {
    return out << error.line << ":" << error.column << ": " << error.message;
}
