#pragma once

#include <memory>

#include "platform/base/CWinApp.h"

class CBitmap;
class CCmdUI;
class CDocument;

// The application object: owns the tileset image and answers the editor's own commands (new
// map from a tileset, open map, expand map, the two mode toggles) with their enable rules.
class CTessaryApp : public CWinApp {
public:
    CTessaryApp();
    ~CTessaryApp() override;

    // The commands that need a tileset are enabled from the first tileset on.
    bool TilesetLoaded() const { return m_pTileset != nullptr; }

protected:
    void OnAppAbout();
    void OnOpenTileset();
    void OnOpenMap();
    void OnExpandMap();
    void OnDeleteMode();
    void OnShowCoords();

    void OnUpdateDeleteMode(CCmdUI* pCmdUI);
    void OnUpdateShowCoords(CCmdUI* pCmdUI);
    void OnUpdateFileSave(CCmdUI* pCmdUI);
    void OnUpdateNeedsTileset(CCmdUI* pCmdUI);

    // Null until the first tileset; then the same object to the end, whose image is replaced.
    std::unique_ptr<CBitmap> m_pTileset;

private:
    void RegisterMessageMap();
    bool DocumentIsModified() const;
};
