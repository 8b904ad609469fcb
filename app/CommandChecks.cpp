#include "app/CommandChecks.h"

namespace {

const std::string kMaxCellsText = std::to_string(CTessaryDoc::kMaxGridCells);

}  // namespace

std::optional<std::string> CheckTileSize(uint32_t tileWidth, uint32_t tileHeight,
                                         uint32_t imageWidth, uint32_t imageHeight) {
    // Only the width is limited by the image: a taller tile shows its part below the image in
    // the missing-tile colour, as a partial tile does.
    if (tileWidth >= 1 && tileHeight >= 1 && tileWidth <= imageWidth) return std::nullopt;
    return "地图元的宽度和高度必须至少为 1 像素，且宽度不能超过地图元图片的宽度（地图元图片为 " +
           std::to_string(imageWidth) + " × " + std::to_string(imageHeight) +
           " 像素）。\n当前的设置是 " + std::to_string(tileWidth) + " × " +
           std::to_string(tileHeight) + " 像素。";
}

std::optional<std::string> CheckMapSize(uint32_t columns, uint32_t rows) {
    if (columns >= 1 && rows >= 1 &&
        uint64_t{columns} * uint64_t{rows} <= CTessaryDoc::kMaxGridCells) {
        return std::nullopt;
    }
    return "地图的宽度和高度必须至少为 1 个地图元，总格数不能超过 " + kMaxCellsText +
           "。\n当前的设置是宽 " + std::to_string(columns) + "、高 " + std::to_string(rows) + "。";
}

std::string GridRefusalMessage(GridResult result) {
    switch (result) {
        case GridResult::TooLarge:
            return "地图的总格数不能超过 " + kMaxCellsText + "，地图没有改变。";
        case GridResult::NoMemory:
            return "内存不足，无法建立这样大小的地图，地图没有改变。";
        case GridResult::BadCount:
            return "地图的宽度和高度必须至少为 1 个地图元，地图没有改变。";
        case GridResult::WouldShrink:  // the map view has said so itself
        case GridResult::Ok:
            break;
    }
    return {};
}

std::string HeaderRefusalMessage(HeaderStatus status) {
    switch (status) {
        case HeaderStatus::Unreadable:
            return "这个文件不是地图文件：它的开头没有“宽度|高度”形式的地图尺寸。\n地图没有改变。";
        case HeaderStatus::NotPositive:
            return "地图文件中的地图尺寸无效：宽度和高度必须至少为 1。\n地图没有改变。";
        case HeaderStatus::TooLarge:
            return "地图文件中的地图太大：总格数不能超过 " + kMaxCellsText + "。\n地图没有改变。";
        case HeaderStatus::Ok:
            break;
    }
    return {};
}

std::string DamagedMapMessage(const CellsResult& damage) {
    return "地图文件从第 " + std::to_string(damage.line) + " 行第 " +
           std::to_string(damage.column) +
           " 列起已损坏，只载入了此前的内容，其余的格子为空。\n保存时将只保存已载入的内容。";
}
