#pragma once

#include <optional>
#include <string>

#include "KeptMap.h"

// The file a kept-aside map lives in: a header of text lines, then the cells of each layer.
//   TESSARY2D KEPT MAP
//   version 2
//   header <byte count of the header lines below>
//   title <byte count> <bytes>
//   path <byte count> <bytes>
//   grid <columns> <rows> <last used column> <last used row>
//   cell <width> <height>
//   tilesets <count>
// then for each tileset, in ascending order of first gid,
//   tileset <first gid> <image width> <image height> <tile width> <tile height> <margin>
//           <spacing> <byte count> <image path bytes>        (one line)
//   layers <count>
// and for each layer, bottom first,
//   layer <shown: 1 or 0> <opacity> <cells byte count> <flips byte count> <byte count> <name>
// After the header come, layer by layer, its cells' bytes of map text for the block from (0, 0)
// that holds every tile of the layer and the saved block, then its flips' bytes: nothing while
// no cell of the block is flipped, else a digit '0' to '7' (its TileFlips) for each cell of the
// block, row by row. Counted strings may hold any byte, a line end too; the counts show a file
// cut short. There is at least one layer and one tileset.
//
// Version 1, which the first editors wrote and which is still read, kept one grid and its
// tileset cut into tiles of the cell size:
//   TESSARY2D KEPT MAP
//   version 1
//   tileset <byte count> <bytes>
//   tile <width> <height>
//   title <byte count> <bytes>
//   path <byte count> <bytes>
//   grid <columns> <rows> <last used column> <last used row>
//   cells <byte count>
// then that many bytes of map text.
class RecoveryFile {
public:
    static constexpr const char* kMagic = "TESSARY2D KEPT MAP";
    static constexpr int kVersion = 2;
    // Longer paths, titles and names are not what this program writes: the file is damaged.
    static constexpr std::size_t kMaxStringLength = 4096;

    // Writes the map to path, replacing the file only once it is complete; 0 or the errno cause.
    static int Write(const std::string& path, const KeptMap& map);
    // The map of a whole, undamaged file of either version; nothing for a missing, unreadable or
    // damaged one.
    static std::optional<KeptMap> Read(const std::string& path);
};
