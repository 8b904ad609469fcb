/*
 * Keeps the loaded image of each tileset past the first, matched to its resolved file path. Follow
 * builds a new list from the map, moves over images that still fit and calls the loader for the
 * others; At and Images answer from that list, so they reflect the map as of the last Follow.
 */
#include "TilesetImages.h"

#include <filesystem>
#include <utility>

#include "CBitmap.h"
#include "MapModel.h"

std::string TilesetImages::FileOf(const std::string& imagePath, const std::string& folder) {
    if (imagePath.empty()) return {};
    const std::filesystem::path path(imagePath);
    if (path.is_absolute() || folder.empty()) return path.lexically_normal().string();
    return (std::filesystem::path(folder) / path).lexically_normal().string();
}

TilesetImages::TilesetImages(Loader loader) : m_loader(std::move(loader)) {}

TilesetImages::~TilesetImages() = default;

std::vector<std::string> TilesetImages::Follow(const MapModel& map, const std::string& folder) {
    std::vector<std::string> messages;
    std::vector<Entry> entries(map.TilesetCount());
    for (std::size_t i = 1; i < entries.size(); ++i) {
        Entry& entry = entries[i];
        entry.file = FileOf(map.TilesetAt(i).ImagePath(), folder);
        // The match is by position and file, so a tileset that changes its index is loaded again.
        // A refused file carries its null image over and is not retried while both stay the same.
        if (i < m_entries.size() && m_entries[i].file == entry.file) {
            entry.image = std::move(m_entries[i].image);
            continue;
        }
        // A tileset without an image (Tiled's image collections) has nothing to load or tell.
        if (entry.file.empty()) continue;
        auto image = std::make_unique<CBitmap>();
        if (const std::optional<std::string> refusal = m_loader(entry.file, *image)) {
            // insert reports true only for a file not yet in the set, which keeps the message to
            // one.
            if (m_told.insert(entry.file).second) messages.push_back(*refusal);
            continue;
        }
        entry.image = std::move(image);
    }
    m_entries = std::move(entries);
    return messages;
}

const CBitmap* TilesetImages::At(std::size_t index) const {
    return index > 0 && index < m_entries.size() ? m_entries[index].image.get() : nullptr;
}

std::vector<QImage> TilesetImages::Images(const QImage& first) const {
    std::vector<QImage> images{first};
    for (std::size_t i = 1; i < m_entries.size(); ++i) {
        const CBitmap* image = m_entries[i].image.get();
        images.push_back(image != nullptr ? image->Image() : QImage());
    }
    return images;
}
