#pragma once

#include <QImage>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CBitmap;
class MapModel;

// The images of the map's tilesets, one for each in the map's order, for the views to draw
// from: the first is the application's tileset image, loaded as it always was; the others are
// loaded from their files by the same loader, with its checks. A tileset whose image is missing
// or refused has none, and its tiles are drawn as missing; its file is told of once.
class TilesetImages {
public:
    // Loads the file into the image; why not, when it could not.
    using Loader = std::function<std::optional<std::string>(const std::string& file, CBitmap&)>;

    explicit TilesetImages(Loader loader);
    ~TilesetImages();

    // Brings the images in line with the map's tilesets past the first, keeping those whose
    // file did not change. folder: where a relative image path starts (the map file's). The
    // messages of the files that could not be loaded and were not told of before.
    std::vector<std::string> Follow(const MapModel& map, const std::string& folder);
    // The file of a tileset's image: a relative path starts in folder.
    static std::string FileOf(const std::string& imagePath, const std::string& folder);
    // Forgets which files were told of, for a map opened afresh.
    void ForgetTold() { m_told.clear(); }

    // The image of the tileset at index past the first; null when it has none.
    const CBitmap* At(std::size_t index) const;
    // first, then the others' images (null ones for those without): what the compositor gets.
    std::vector<QImage> Images(const QImage& first) const;

private:
    struct Entry {
        std::string file;
        std::unique_ptr<CBitmap> image;
    };

    Loader m_loader;
    // Index 0 stands for the first tileset and holds no image.
    std::vector<Entry> m_entries;
    std::set<std::string> m_told;
};
