/*
 * Loads an input map for the subcommands, either as one grid (Read) or as a whole Tiled document
 * (ReadDocument). Each path is first tested for refusal, then checked for an interrupted save, and
 * only then read. Map text goes straight from the file to its parser, while other formats are
 * loaded into memory by ReadBytes and parsed from there. Every failure is reported here, so
 * callers just pass the status on.
 */
#include "MapInput.h"

#include <filesystem>
#include <iostream>

#include "Diagnostics.h"
#include "InputFile.h"
#include "InterruptedSave.h"
#include "MapFormats.h"
#include "MapTextFormat.h"
#include "MessageText.h"
#include "ReadMapText.h"
#include "resource.h"

namespace {

// The editor's map text is read through the editor's reader straight from the file, never
// holding a copy of the bytes beside the grid.
std::optional<TileMap> ReadMapTextFile(const std::string& path, FormatError& error) {
    if (InputFile::IsStandardInput(path)) {
        ReadMapText reader(std::cin);
        return MapTextFormat::ReadFrom(reader, error);
    }
    // The reader opens the path itself, so this can fail even though Refusal found nothing wrong a
    // moment before.
    ReadMapText reader(path);
    if (!reader.IsOpen()) {
        error = {MessageText::Shown(IDS_CLI_ACCESS_DENIED)};
        return std::nullopt;
    }
    return MapTextFormat::ReadFrom(reader, error);
}

// Nothing when the file can be read whole into bytes; else the status after saying why.
std::optional<int> ReadBytes(const std::string& path, std::string& bytes) {
    if (auto refusal = InputFile::Refusal(path)) {
        Diagnostics::Report(path, *refusal);
        return kExitFailed;
    }
    // A warning only: the result is ignored and the file is still read. The check command, in
    // contrast, counts such a file as failed.
    InterruptedSave::Report(path);
    if (auto failure = InputFile::ReadAll(path, bytes)) {
        Diagnostics::Report(path, *failure);
        return kExitFailed;
    }
    return std::nullopt;
}

}  // namespace

int MapInput::ReadDocument(const std::string& path, MapModel& model,
                           std::optional<TiledDocument>& document) {
    std::string bytes;
    // A status is present only on failure, and its message has already been printed.
    if (const std::optional<int> status = ReadBytes(path, bytes)) return *status;
    FormatError error;
    // The folder goes along because a Tiled map may name external tilesets by paths relative to
    // itself.
    document = TiledDocument::Read(bytes, FolderOf(path), model, error);
    if (!document) {
        Diagnostics::ReportAt(path, error.line, error.column, error.message);
        return kExitFailed;
    }
    return kExitOk;
}

std::string MapInput::FolderOf(const std::string& path) {
    if (InputFile::IsStandardInput(path)) return {};
    // A bare file name has no parent, so "a.tmx" also gives an empty folder, just as standard
    // input does.
    return std::filesystem::path(path).parent_path().string();
}

int MapInput::Read(const std::string& path, const ReadOptions& options, TileMap& map) {
    const MapFormatKind kind = FormatKindForPath(path);
    const IMapFormat* format = FormatOfKind(kind);
    // Comes before any file access, so an unsupported format is reported even when the file does
    // not exist.
    if (format == nullptr) {
        Diagnostics::Report(path,
                            MessageText::CliWithArgument(IDS_CLI_FORMAT_MISSING, FormatName(kind)));
        return kExitFailed;
    }
    FormatError error;
    std::optional<TileMap> read;
    // This branch repeats the refusal and interrupted-save steps because it bypasses ReadBytes,
    // which does them for the other formats. The options are not passed on here.
    if (kind == MapFormatKind::MapText) {
        if (auto refusal = InputFile::Refusal(path)) {
            Diagnostics::Report(path, *refusal);
            return kExitFailed;
        }
        InterruptedSave::Report(path);
        read = ReadMapTextFile(path, error);
    } else {
        std::string bytes;
        if (const std::optional<int> status = ReadBytes(path, bytes)) return *status;
        read = format->Read(bytes, options, error);
    }
    if (!read) {
        Diagnostics::ReportAt(path, error.line, error.column, error.message);
        return kExitFailed;
    }
    // The caller's map is assigned only on success; on a failure it keeps what it held.
    map = std::move(*read);
    return kExitOk;
}
