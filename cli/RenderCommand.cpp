/*
 * Draws a map file as a PNG. Run checks the arguments and picks one of two ways: a Tiled map drawn
 * whole with the tilesets it names, or a map drawn with the one tileset given on the command line.
 * Both build a PngMapRenderer and hand it to WritePng, which sends the image through an
 * OutputFile. A step that fails reports its own reason, so its caller only passes the nonzero
 * status on.
 */
#include "RenderCommand.h"

#include <charconv>
#include <filesystem>
#include <iostream>

#include "CommandLine.h"
#include "ConvertCommand.h"
#include "Diagnostics.h"
#include "MapFormats.h"
#include "MapInput.h"
#include "MessageText.h"
#include "OutputFile.h"
#include "PngMapRenderer.h"
#include "TilesetOption.h"
#include "resource.h"

namespace {

bool ParseScale(const std::string& text, uint32_t& scale) {
    const char* end = text.data() + text.size();
    // The whole text has to be a number: from_chars stops at the x of "4x", so next falls short of
    // end, and it takes neither a sign nor leading blanks. A refused text can still change scale,
    // as "65" does before it fails against the limit of 64.
    const auto [next, problem] = std::from_chars(text.data(), end, scale);
    return problem == std::errc() && next == end && scale >= 1 && scale <= RenderCommand::kMaxScale;
}

// The tileset's image, looked for from the map's folder; its pixels, or none after saying why
// its tiles are drawn as missing.
PixelBuffer LoadTileset(const Tileset& tileset, const std::string& mapPath, TilesetImage& image) {
    // With no image to name, the message gives the tileset's first gid and is reported against the
    // map.
    if (tileset.ImagePath().empty()) {
        Diagnostics::Report(mapPath,
                            MessageText::CliWithArgument(IDS_CLI_TILESET_WITHOUT_IMAGE,
                                                         std::to_string(tileset.FirstGid())));
        return {};
    }
    const std::string folder = MapInput::FolderOf(mapPath);
    // Folder maps with image ../img/t.png gives img/t.png; an absolute image path replaces the
    // folder.
    const std::string path =
        (std::filesystem::path(folder.empty() ? "." : folder) / tileset.ImagePath())
            .lexically_normal()
            .string();
    const std::string why = image.Load(path);
    if (!why.empty()) {
        Diagnostics::Report(path, MessageText::CliWithArgument(IDS_CLI_TILESET_DRAWN_MISSING, why));
        return {};
    }
    return image.Pixels();
}

}  // namespace

int RenderCommand::Run(const std::vector<std::string>& args) {
    CommandLine line;
    const CommandLine::Options accepted{{"--help", "--grid", "--force", "--drop-flips"},
                                        {"--tileset", "--tile-size", "--scale", "--layer"}};
    if (auto error = line.Parse(args, accepted)) return Diagnostics::Usage(*error);
    // Tested before the argument count, so that --help works alone.
    if (line.Has("--help")) {
        std::cout << MessageText::Shown(IDS_CLI_HELP_RENDER);
        return kExitOk;
    }
    if (line.Positional().size() != 2) {
        return Diagnostics::Usage(MessageText::Shown(IDS_CLI_ARGUMENT_COUNT));
    }
    const std::string& in = line.Positional()[0];
    const std::string& out = line.Positional()[1];
    const bool whole = ConvertCommand::IsTiled(FormatKindForPath(in)) && !line.Has("--tileset") &&
                       !line.Has("--tile-size") && !line.Has("--layer");
    // Any one of the three options takes a Tiled map off the whole-map way, so a TMX file with
    // only --layer is refused here for want of a tileset.
    if (!whole && (!line.Has("--tileset") || !line.Has("--tile-size"))) {
        return Diagnostics::Usage(MessageText::CliWithArgument(IDS_CLI_NEEDS_TILESET, "PNG"));
    }
    RenderOptions options;
    if (line.Has("--scale") && !ParseScale(line.Value("--scale"), options.scale)) {
        return Diagnostics::Usage(MessageText::CliBadScale(kMaxScale));
    }
    options.grid = line.Has("--grid");
    if (whole) return RenderWhole(in, out, options, line.Has("--force"));
    TilesetOption tileset;
    // The tileset comes before the map, so a bad size or image ends the run with no map read.
    if (const int status = tileset.Load(line.Value("--tileset"), line.Value("--tile-size"))) {
        return status;
    }
    options.tileWidth = tileset.TileWidth();
    options.tileHeight = tileset.TileHeight();

    ReadOptions readOptions;
    readOptions.layer = line.Value("--layer");
    readOptions.dropFlips = line.Has("--drop-flips");
    TileMap map;
    if (const int status = MapInput::Read(in, readOptions, map)) return status;
    return WritePng(PngMapRenderer(map, tileset.Image(), options), out, line.Has("--force"));
}

// Every layer the map shows, with its tilesets' images; one that cannot be loaded is reported
// and its tiles drawn as missing, as convert reports what it cannot keep and still succeeds.
int RenderCommand::RenderWhole(const std::string& in, const std::string& out,
                               const RenderOptions& options, bool replace) {
    MapModel model;
    std::optional<TiledDocument> document;
    if (const int status = MapInput::ReadDocument(in, model, document)) return status;
    // Cells of another orientation lie elsewhere than a square grid puts them.
    if (document->Orientation() != "orthogonal") {
        Diagnostics::Report(in, MessageText::CliRenderNotOrthogonal(document->Orientation()));
        return kExitFailed;
    }
    // A tileset that fails still adds an empty buffer, so that pixels[i] belongs to tileset i.
    std::vector<TilesetImage> images(model.TilesetCount());
    std::vector<PixelBuffer> pixels;
    for (std::size_t i = 0; i < model.TilesetCount(); ++i)
        pixels.push_back(LoadTileset(model.TilesetAt(i), in, images[i]));
    return WritePng(PngMapRenderer(model, std::move(pixels), options), out, replace);
}

int RenderCommand::WritePng(const PngMapRenderer& renderer, const std::string& out, bool replace) {
    // Asked before the output is opened, so a map that cannot be drawn leaves the target
    // untouched.
    if (auto refusal = renderer.Refusal()) {
        Diagnostics::Report(out, *refusal);
        return kExitFailed;
    }
    OutputFile file;
    if (auto refusal = file.Open(out, replace)) {
        Diagnostics::Report(out, *refusal);
        return kExitFailed;
    }
    std::string error;
    if (!renderer.Write(file.Archive(), error)) {
        // The output's own cause is preferred; error stands in when the writes went through and
        // the renderer itself gave up.
        Diagnostics::Report(out, file.WriteFailure().value_or(error) + file.Abandon());
        return kExitFailed;
    }
    // Putting the file in place can still fail, so kExitOk has to wait for it.
    if (auto failure = file.Commit()) {
        Diagnostics::Report(out, *failure);
        return kExitFailed;
    }
    return kExitOk;
}
