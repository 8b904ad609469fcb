#pragma once

#include <optional>
#include <string>

#include "MapFormat.h"
#include "MapModel.h"
#include "TiledDocument.h"

// Reads a TMX or TMJ file into a map model and the document that keeps the rest.
class TiledDocumentReader {
public:
    static std::optional<TiledDocument> Read(std::string& bytes, const std::string& folder,
                                             MapModel& model, FormatError& error);
};
