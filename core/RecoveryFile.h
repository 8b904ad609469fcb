#pragma once

#include <optional>
#include <string>

#include "KeptMap.h"

// The file a kept-aside map lives in. A header of text lines:
//   TESSARY2D KEPT MAP
//   version 1
//   tileset <byte count> <bytes>
//   tile <width> <height>
//   title <byte count> <bytes>
//   path <byte count> <bytes>
//   grid <columns> <rows> <last used column> <last used row>
//   cells <byte count>
// then that many bytes of map text for the block from (0, 0) that holds every tile. Counted
// strings may hold any byte, a line end too; the cells' count shows a file cut short.
class RecoveryFile {
public:
    static constexpr const char* kMagic = "TESSARY2D KEPT MAP";
    static constexpr int kVersion = 1;
    // Longer paths and titles are not what this program writes: the file is damaged.
    static constexpr std::size_t kMaxStringLength = 4096;

    // Writes the map to path, replacing the file only once it is complete; 0 or the errno cause.
    static int Write(const std::string& path, const KeptMap& map);
    // The map of a whole, undamaged file; nothing for a missing, unreadable or damaged one.
    static std::optional<KeptMap> Read(const std::string& path);
};
