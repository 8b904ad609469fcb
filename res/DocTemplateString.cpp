/*
 * Uses the enum value as field index, so the enum's order must follow the string's.
 */
#include "DocTemplateString.h"

#include "StringTable.h"
#include "resource.h"

std::string_view DocTemplateString::GetDocString(Index index) {
    return StringTable::ExtractSubString(StringTable::LoadString(IDR_MAINFRAME),
                                         static_cast<unsigned>(index));
}
