#include <optional>
#include <string>

#include "CBitmap.h"
#include "CMainFrame.h"
#include "CTessaryApp.h"
#include "CTessaryDoc.h"
#include "CTessaryView.h"
#include "MessageText.h"
#include "ReadMapText.h"
#include "resource.h"

// The user came back to the window: a map file that another program changed meanwhile, as
// another editor of the same map does when it saves, is offered to be read again, once for
// each change. A No leaves the map as it is, and its next save still asks before writing over
// the other program's file.
void CTessaryApp::OfferReloadOfChangedMap() {
    CTessaryDoc* document = MapDocument();
    IUserDialogs* dialogs = GetUserDialogs();
    // A map read without a tileset (the framework's open) has nothing to be read again with.
    if (dialogs == nullptr || !TilesetLoaded()) return;
    const std::optional<FileIdentity> changed = document->ChangedDiskFile();
    if (!changed || changed == m_reloadOffered) return;
    m_reloadOffered = changed;
    const std::string path = document->GetDiskFile()->pathName;
    const std::string question = MessageText::AskReloadChangedMap(path, DocumentIsModified());
    if (dialogs->AskYesNo(question) == IUserDialogs::Answer::Yes) ReloadChangedMap(path);
}

// The file holds no tileset: the map is read again with the tileset and tile size it has. The
// new map replaces the old one in one step, with a history of its own, as at an open; a file
// that cannot be read is told as at an open, and the map on screen stays.
void CTessaryApp::ReloadChangedMap(const std::string& path) {
    ReadMapText reader(path);
    if (!reader.IsOpen()) {
        Tell(MessageText::Shown(IDS_FILE_OPEN_FAILED), IUserDialogs::Icon::Exclamation);
        return;
    }
    const std::optional<MapHeader> header = ReadMapHeader(reader);
    if (!header) return;
    const CTessaryView* view = GetMainFrame()->GetMapView();
    FillOpenedMap(reader, *header, *m_pTileset, m_tilesetPath, view->TileWidth(),
                  view->TileHeight(), path);
}
