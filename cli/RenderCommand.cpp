#include "RenderCommand.h"

#include <charconv>
#include <iostream>

#include "CommandLine.h"
#include "Diagnostics.h"
#include "MapInput.h"
#include "MessageText.h"
#include "OutputFile.h"
#include "PngMapRenderer.h"
#include "TilesetOption.h"
#include "resource.h"

namespace {

bool ParseScale(const std::string& text, uint32_t& scale) {
    const char* end = text.data() + text.size();
    const auto [next, problem] = std::from_chars(text.data(), end, scale);
    return problem == std::errc() && next == end && scale >= 1 && scale <= RenderCommand::kMaxScale;
}

}  // namespace

int RenderCommand::Run(const std::vector<std::string>& args) {
    CommandLine line;
    const CommandLine::Options accepted{{"--help", "--grid", "--force", "--drop-flips"},
                                        {"--tileset", "--tile-size", "--scale", "--layer"}};
    if (auto error = line.Parse(args, accepted)) return Diagnostics::Usage(*error);
    if (line.Has("--help")) {
        std::cout << MessageText::Shown(IDS_CLI_HELP_RENDER);
        return kExitOk;
    }
    if (line.Positional().size() != 2) {
        return Diagnostics::Usage(MessageText::Shown(IDS_CLI_ARGUMENT_COUNT));
    }
    if (!line.Has("--tileset") || !line.Has("--tile-size")) {
        return Diagnostics::Usage(MessageText::CliWithArgument(IDS_CLI_NEEDS_TILESET, "PNG"));
    }
    RenderOptions options;
    if (line.Has("--scale") && !ParseScale(line.Value("--scale"), options.scale)) {
        return Diagnostics::Usage(MessageText::CliBadScale(kMaxScale));
    }
    options.grid = line.Has("--grid");
    TilesetOption tileset;
    if (const int status = tileset.Load(line.Value("--tileset"), line.Value("--tile-size"))) {
        return status;
    }
    options.tileWidth = tileset.TileWidth();
    options.tileHeight = tileset.TileHeight();

    const std::string& in = line.Positional()[0];
    const std::string& out = line.Positional()[1];
    ReadOptions readOptions;
    readOptions.layer = line.Value("--layer");
    readOptions.dropFlips = line.Has("--drop-flips");
    TileMap map;
    if (const int status = MapInput::Read(in, readOptions, map)) return status;

    const PngMapRenderer renderer(map, tileset.Image(), options);
    if (auto refusal = renderer.Refusal()) {
        Diagnostics::Report(out, *refusal);
        return kExitFailed;
    }
    OutputFile file;
    if (auto refusal = file.Open(out, line.Has("--force"))) {
        Diagnostics::Report(out, *refusal);
        return kExitFailed;
    }
    std::string error;
    if (!renderer.Write(file.Archive(), error)) {
        Diagnostics::Report(out, file.WriteFailure().value_or(error) + file.Abandon());
        return kExitFailed;
    }
    if (auto failure = file.Commit()) {
        Diagnostics::Report(out, *failure);
        return kExitFailed;
    }
    return kExitOk;
}
