#include <QFile>
#include <QFileInfo>
#include <QString>
#include <exception>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "CArchive.h"
#include "CBitmap.h"
#include "CMainFrame.h"
#include "CMapMetaView.h"
#include "CTessaryApp.h"
#include "CTessaryDoc.h"
#include "CsvFormat.h"
#include "EditorState.h"
#include "FileIdentity.h"
#include "MapSaveFormats.h"
#include "MessageText.h"
#include "TiledDocument.h"
#include "TilesetImages.h"
#include "resource.h"

namespace {

// What a map file begins with tells a Tiled map from map text, whatever its name.
constexpr qint64 kSniffBytes = 4096;

// Throws std::runtime_error with the writer's reason, so that the save fails with nothing written.
void WriteCsv(const CellGrid& cells, CArchive& ar) {
    const TileMap map{cells.Columns(), cells.Rows(), cells.ToVector()};
    std::ostringstream out;
    FormatError error;
    if (!CsvFormat().Write(map, nullptr, out, error)) throw std::runtime_error(error.message);
    ar.WriteString(out.str());
}

std::string JoinedLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) joined += (joined.empty() ? "" : "\n") + line;
    return joined;
}

// False when the file could not be read whole (or its bytes not held).
bool ReadWhole(QFile& file, std::string& bytes) {
    const qint64 size = file.size();
    if (size < 0) return false;
    try {
        bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::exception&) {
        return false;
    }
    qint64 done = 0;
    while (done < size) {
        const qint64 read = file.read(bytes.data() + done, size - done);
        if (read <= 0) return false;
        done += read;
    }
    // A file that grew while it was read is not taken in part.
    return file.atEnd();
}

}  // namespace

// Only a regular file is looked into: a pipe is never waited on.
bool CTessaryApp::IsTiledMapFile(const std::string& path) {
    if (!QFileInfo(QString::fromStdString(path)).isFile()) return false;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray start = file.read(kSniffBytes);
    return TiledDocument::FormatOf(std::string_view(start.constData(), std::size_t(start.size())))
        .has_value();
}

// The whole map from the file, with its layers and tilesets: no tileset or tile size is asked
// for. A file the reader refuses is told with the reader's reason and leaves the map on screen
// as it was. The map takes the file's name, so that Save writes it back in its format.
bool CTessaryApp::OpenTiledMap(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        Tell(MessageText::Shown(IDS_FILE_OPEN_FAILED), IUserDialogs::Icon::Exclamation);
        return false;
    }
    // Read straight into the reader's string: a large map is held once, not twice.
    std::string bytes;
    if (!ReadWhole(file, bytes)) {
        Tell(MessageText::Shown(IDS_FILE_OPEN_FAILED), IUserDialogs::Icon::Exclamation);
        return false;
    }
    file.close();
    const std::string fullPath = QFileInfo(file).absoluteFilePath().toStdString();
    const std::string folder = QFileInfo(file).absolutePath().toStdString();
    MapModel model;
    FormatError error;
    std::optional<TiledDocument> document = TiledDocument::Read(bytes, folder, model, error);
    if (!document) {
        Tell(MessageText::TiledOpenRefused(error.message, error.line, error.column),
             IUserDialogs::Icon::Error);
        return false;
    }
    if (model.LayerCount() == 0 || !model.HasCells()) {
        Tell(MessageText::TiledOpenRefused(MessageText::Shown(IDS_TILED_NO_TILE_LAYER), 0, 0),
             IUserDialogs::Icon::Error);
        return false;
    }
    g_deleteMode = 0;
    // The first tileset's image is the one the palette shows; one that does not load draws
    // its tiles as missing.
    CBitmap image;
    std::string imageFile;
    if (model.TilesetCount() != 0)
        imageFile = TilesetImages::FileOf(model.TilesetAt(0).ImagePath(), folder);
    if (!imageFile.empty()) {
        if (const auto refusal = TilesetRefusal(QString::fromStdString(imageFile), image))
            Tell(MessageText::TilesetImageMissing(imageFile, *refusal),
                 IUserDialogs::Icon::Exclamation);
    }
    if (!StartMap(std::move(image), imageFile, model.TileWidth(), model.TileHeight(),
                  model.Columns(), model.Rows())) {
        return false;
    }
    CTessaryDoc* map = MapDocument();
    map->TakeMap(model);
    FollowTilesetImages(folder);
    if (map->Map().TilesetCount() != 0) {
        const Tileset& first = map->Map().TilesetAt(0);
        GetMainFrame()->GetPaletteView()->ConfigurePalette(m_pTileset.get(), first.TileWidth(),
                                                           first.TileHeight());
    }
    m_fileFormat =
        document->Format() == TiledFileFormat::Tmx ? MapFormatKind::Tmx : MapFormatKind::Tmj;
    m_keptTiled.Keep(std::move(*document), folder);
    map->SetPathName(fullPath);
    if (const std::optional<FileIdentity> identity = FileIdentity::Of(fullPath))
        map->RememberDiskFile(fullPath, *identity);
    map->SetModifiedFlag(false);
    const std::vector<std::string>& notes = m_keptTiled.Notes();
    if (!notes.empty()) Tell(JoinedLines(notes), IUserDialogs::Icon::Information);
    return true;
}

// Before a save: a Tiled format that cannot keep all the file held asks; map text and CSV ask
// as map text ever did.
bool CTessaryApp::MaySaveMap() const {
    const MapFormatKind kind = SaveFormat(MapDocument()->SaveTarget());
    switch (kind) {
        case MapFormatKind::Tmx:
            return MayWriteTiled(TiledFileFormat::Tmx);
        case MapFormatKind::Tmj:
            return MayWriteTiled(TiledFileFormat::Tmj);
        case MapFormatKind::MapText:
        case MapFormatKind::Csv:
            break;
    }
    return MayWriteOneLayer(kind);
}

// What TMJ cannot hold TMX may: its question offers to save as TMX instead, in a Save As of
// the TMX filter and the name made .tmx. Nobody to ask keeps the file as it is rather than
// guess.
bool CTessaryApp::MayWriteTiled(TiledFileFormat format) const {
    const std::vector<std::string> losses = m_keptTiled.Losses(format);
    if (losses.empty()) return true;
    IUserDialogs* dialogs = GetUserDialogs();
    if (dialogs == nullptr) return false;
    const char* name = KeptTiledMap::FormatName(format);
    if (format == TiledFileFormat::Tmx)
        return dialogs->AskYesNo(MessageText::TiledAskLosses(name, JoinedLines(losses))) ==
               IUserDialogs::Answer::Yes;
    switch (dialogs->AskYesNoCancel(MessageText::TiledAskLossesOrTmx(name, JoinedLines(losses)))) {
        case IUserDialogs::Answer::Yes:
            return true;
        case IUserDialogs::Answer::No: {
            CTessaryDoc* document = MapDocument();
            document->SaveAsInstead(
                MapSaveFormats::FilterOf(MapFormatKind::Tmx),
                MapSaveFormats::WithExtension(document->SaveTarget(), MapFormatKind::Tmx));
            return false;
        }
        case IUserDialogs::Answer::Cancel:
            break;
    }
    return false;
}

MapFormatKind CTessaryApp::SaveFormat(const std::string& path) const {
    const CTessaryDoc* document = MapDocument();
    return MapSaveFormats::For(path, document->ChosenSaveAsFilter(), document->GetPathName(),
                               m_fileFormat);
}

// Runs with the save, maybe off the window's thread: it reads the map and asks nobody. CSV holds
// the active layer, as map text does, but all of its cells.
bool CTessaryApp::WriteMapFile(const std::string& path, const MapModel& map, CArchive& ar) const {
    switch (SaveFormat(path)) {
        case MapFormatKind::Tmx:
            m_keptTiled.Write(map, TiledFileFormat::Tmx, path, ar);
            return true;
        case MapFormatKind::Tmj:
            m_keptTiled.Write(map, TiledFileFormat::Tmj, path, ar);
            return true;
        case MapFormatKind::Csv:
            WriteCsv(MapDocument()->Grid(), ar);
            return true;
        case MapFormatKind::MapText:
            break;
    }
    return false;
}
