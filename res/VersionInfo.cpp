/*
 * Holds the version strings in a list built on first use, which the lookup scans in order for an
 * exact, case-sensitive key match.
 */
#include "VersionInfo.h"

const std::vector<VersionInfo::Value>& VersionInfo::Values() {
    // The views point at string literals, so they stay valid for the whole run.
    static const std::vector<Value> values = {
        {"CompanyName", "Tessary2D 开发组"},
        {"FileDescription", "二维游戏瓦片地图编辑器"},
        {"FileVersion", "Beta 1.0.0"},
        {"InternalName", "Tessary2D地图编辑器.exe"},
        {"LegalCopyright", "版权所有 (C) Tessary2D 开发组"},
        {"OriginalFilename", "Tessary2D地图编辑器.exe"},
        {"ProductName", "Tessary2D地图编辑器"},
        {"ProductVersion", "Beta 1.0.0"},
    };
    return values;
}

std::string_view VersionInfo::Find(std::string_view key) {
    for (const Value& value : Values()) {
        if (value.key == key) return value.text;
    }
    return {};
}
