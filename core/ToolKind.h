#pragma once

#include <memory>

class EditTool;

// The editing tools the map's gestures can go to.
enum class ToolKind { Click, Brush, RectangleFill, RegionFill, Select };

// A tool of the kind, with no gesture begun.
std::unique_ptr<EditTool> MakeEditTool(ToolKind kind);
