#include "res/DocTemplateString.h"

#include "res/StringTable.h"
#include "res/resource.h"

std::string_view DocTemplateString::GetDocString(Index index) {
    return StringTable::ExtractSubString(StringTable::LoadString(IDR_MAINFRAME),
                                         static_cast<unsigned>(index));
}
