/*
 * Turns one map file into another format, picked by the extensions of the two paths. Run takes one
 * of two routes: between the Tiled formats ConvertWhole carries the full document over, otherwise
 * a single grid is read and handed to the writer for the target format. Both routes end in
 * WriteOut, which opens the output, runs the given writing function on its stream, and then
 * commits or abandons the file. The input is read completely before the output is opened, so a bad
 * input leaves an existing output file as it was.
 */
#include "ConvertCommand.h"

#include <filesystem>
#include <iostream>

#include "CommandLine.h"
#include "Diagnostics.h"
#include "MapFormats.h"
#include "MapInput.h"
#include "MessageText.h"
#include "OutputFile.h"
#include "TilesetOption.h"
#include "resource.h"

namespace {

// The image's path as seen from the output file's folder, with "/" separators.
std::string RelativeToOutput(const std::string& image, const std::string& out) {
    namespace fs = std::filesystem;
    std::error_code error;
    // For output "maps/a.tmx" and image "img/t.png" in folder /w, the folder is /w/maps and the
    // result "../img/t.png". Standard output has no folder, so the working folder stands in for
    // it. The overloads taking an error code keep a file system error from being thrown.
    const fs::path folder =
        out == "-" ? fs::current_path(error) : fs::absolute(out, error).parent_path();
    const fs::path imagePath = fs::absolute(image, error);
    // Works on the text of the paths alone, so symbolic links are not followed. An empty result
    // means no relative path was found, and the absolute path is used instead.
    fs::path relative = imagePath.lexically_relative(folder.lexically_normal());
    if (relative.empty()) relative = imagePath;
    return relative.generic_string();
}

}  // namespace

int ConvertCommand::Run(const std::vector<std::string>& args) {
    CommandLine line;
    const CommandLine::Options accepted{{"--help", "--drop-flips", "--force"},
                                        {"--tileset", "--tile-size", "--layer"}};
    if (auto error = line.Parse(args, accepted)) return Diagnostics::Usage(*error);
    if (line.Has("--help")) {
        std::cout << MessageText::Shown(IDS_CLI_HELP_CONVERT);
        return kExitOk;
    }
    if (line.Positional().size() != 2) {
        return Diagnostics::Usage(MessageText::Shown(IDS_CLI_ARGUMENT_COUNT));
    }
    const std::string& in = line.Positional()[0];
    const std::string& out = line.Positional()[1];
    const MapFormatKind outKind = FormatKindForPath(out);
    // Naming a layer or a tileset asks for a single grid, so either option sends even a TMX to TMJ
    // conversion down the one-layer route below.
    if (IsTiled(FormatKindForPath(in)) && IsTiled(outKind) && !line.Has("--layer") &&
        !line.Has("--tileset")) {
        return ConvertWhole(line, in, out, outKind);
    }
    const IMapFormat* writer = FormatOfKind(outKind);
    if (writer == nullptr) {
        Diagnostics::Report(
            out, MessageText::CliWithArgument(IDS_CLI_FORMAT_MISSING, FormatName(outKind)));
        return kExitFailed;
    }
    TilesetInfo tileset;
    // Checked before the input is read, so a missing option is reported as a usage error without
    // touching either file.
    if (writer->NeedsTileset()) {
        if (!line.Has("--tileset") || !line.Has("--tile-size")) {
            return Diagnostics::Usage(
                MessageText::CliWithArgument(IDS_CLI_NEEDS_TILESET, FormatName(outKind)));
        }
        // kExitOk is 0, so a status that tests true is a failure already reported, and it is
        // passed on as it is.
        if (const int status = TilesetFor(line, out, tileset)) return status;
    }

    ReadOptions options;
    options.layer = line.Value("--layer");
    options.dropFlips = line.Has("--drop-flips");
    TileMap map;
    if (const int status = MapInput::Read(in, options, map)) return status;

    return WriteOut(out, line.Has("--force"), [&](std::ostream& stream, FormatError& error) {
        return writer->Write(map, writer->NeedsTileset() ? &tileset : nullptr, stream, error);
    });
}

bool ConvertCommand::IsTiled(MapFormatKind kind) {
    return kind == MapFormatKind::Tmx || kind == MapFormatKind::Tmj;
}

// Between the Tiled formats the whole map goes over, each thing the target cannot hold named.
int ConvertCommand::ConvertWhole(const CommandLine& line, const std::string& in,
                                 const std::string& out, MapFormatKind outKind) {
    MapModel model;
    std::optional<TiledDocument> document;
    if (const int status = MapInput::ReadDocument(in, model, document)) return status;
    const TiledFileFormat format =
        outKind == MapFormatKind::Tmx ? TiledFileFormat::Tmx : TiledFileFormat::Tmj;
    // Losses are messages only: the conversion goes on and can still end with kExitOk.
    for (const std::string& loss : document->Losses(format))
        Diagnostics::Report(out, MessageText::CliWithArgument(IDS_CLI_NOT_KEPT, loss));
    return WriteOut(out, line.Has("--force"), [&](std::ostream& stream, FormatError& error) {
        return document->Write(model, format, stream, error);
    });
}

int ConvertCommand::WriteOut(const std::string& out, bool replace, const Writing& write) {
    OutputFile file;
    if (auto refusal = file.Open(out, replace)) {
        Diagnostics::Report(out, *refusal);
        return kExitFailed;
    }
    FormatError error;
    if (!write(file.Stream(), error)) {
        // The output knows why a write failed; the writer only sees its stream fail.
        if (auto failure = file.WriteFailure()) error = {*failure};
        // Abandon is called for its effect as well as its text: it drops the unfinished output and
        // returns a note, possibly empty, to add to the message.
        error.message += file.Abandon();
        Diagnostics::ReportAt(out, error.line, error.column, error.message);
        return kExitFailed;
    }
    // The writer's success only means that the stream took the bytes. Some may still be buffered,
    // so an error such as a full disk can first show up here.
    if (auto failure = file.Commit()) {
        Diagnostics::Report(out, *failure);
        return kExitFailed;
    }
    return kExitOk;
}

int ConvertCommand::TilesetFor(const CommandLine& line, const std::string& out,
                               TilesetInfo& tileset) {
    TilesetOption option;
    if (const int status = option.Load(line.Value("--tileset"), line.Value("--tile-size"))) {
        return status;
    }
    // The path is stored relative to the output's folder, since a map's image paths are resolved
    // from where the map lies and not from where the command ran.
    tileset.imagePath = RelativeToOutput(option.Path(), out);
    tileset.imageWidth = option.Image().Width();
    tileset.imageHeight = option.Image().Height();
    tileset.tileWidth = option.TileWidth();
    tileset.tileHeight = option.TileHeight();
    return kExitOk;
}
