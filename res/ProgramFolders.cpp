/*
 * Names the state folder with the string table's own title, so a translation shown elsewhere does
 * not change it.
 */
#include "ProgramFolders.h"

#include "CRecoverySlot.h"
#include "StringTable.h"
#include "resource.h"

std::string ProgramFolders::Application() {
    return std::string(StringTable::LoadString(AFX_IDS_APP_TITLE));
}

std::string ProgramFolders::State() {
    return CRecoverySlot::FolderFor(kOrganization, Application());
}
