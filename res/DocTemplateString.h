#pragma once

#include <string_view>

// The seven fields of the document template string (string IDR_MAINFRAME), which name the
// window, the new document, the save filter and the registry file type.
class DocTemplateString {
public:
    enum Index {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    // Empty for an empty field: the document name and the filter are empty.
    static std::string_view GetDocString(Index index);
};
