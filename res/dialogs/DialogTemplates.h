#pragma once

#include <vector>

#include "DialogTemplate.h"

// The program's dialog templates, looked up by their IDD_ ids.
class DialogTemplates {
public:
    // The template with that id; an empty template (no caption, no controls) for an unknown id.
    static const DialogTemplate& Get(unsigned id);
    // Every template, for the tools that list the program's texts.
    static const std::vector<DialogTemplate>& All();
};
