#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CDocument.h"
#include "CWinApp.h"
#include "IUserDialogs.h"
#include "LanguageChoice.h"

class CBitmap;
class CCmdUI;
class CMainFrame;
class CQtProfile;
class ProgramLanguage;
class CRecoveryKeeper;
class CQtUserDialogs;
class QObject;
class CTessaryDoc;
class QString;
class ReadMapText;
struct KeptMap;
struct MapHeader;

// The application object: owns the tileset image and answers the editor's own commands (new
// map from a tileset, open map, expand map, the two mode toggles) with their enable rules.
class CTessaryApp : public CWinApp {
public:
    CTessaryApp();
    ~CTessaryApp() override;

    // The commands that need a tileset are enabled from the first tileset on.
    bool TilesetLoaded() const { return m_pTileset != nullptr; }
    // The tileset image both views draw from; null before the first tileset.
    const CBitmap* GetTileset() const { return m_pTileset.get(); }

    // Start-up: settings, the document template, the command line, the main window.
    bool InitInstance() override;
    // Destroys the main window, then writes the settings back.
    int ExitInstance() override;
    // The arguments after the program name; read by InitInstance.
    void SetCommandLine(std::vector<std::string> args) { m_commandLine = std::move(args); }
    // The installed data folder the main window looks in for what the current directory lacks;
    // by default the one beside the executable. Set before InitInstance.
    void SetDataFolder(std::string folder) { m_dataFolder = std::move(folder); }
    // The main window; null before the first new-document step and after ExitInstance.
    CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }
    void OnFilePrintSetup() override;
    // Keeps the unsaved map aside while the program runs; null when the state folder cannot
    // be used, and before start-up and after the end.
    CRecoveryKeeper* GetRecoveryKeeper() const { return m_pRecoveryKeeper.get(); }

protected:
    void OnAppAbout();
    void OnOpenTileset();
    void OnOpenMap();
    void OnExpandMap();
    void OnDeleteMode();
    void OnShowCoords();
    void OnEditUndo();
    void OnEditRedo();
    void OnLanguageChinese();
    void OnLanguageEnglish();

    void OnUpdateDeleteMode(CCmdUI* pCmdUI);
    void OnUpdateShowCoords(CCmdUI* pCmdUI);
    void OnUpdateFileSave(CCmdUI* pCmdUI);
    void OnUpdateNeedsTileset(CCmdUI* pCmdUI);
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateEditRedo(CCmdUI* pCmdUI);
    void OnUpdateLanguage(CCmdUI* pCmdUI);

    // Null until the first tileset; then the same object to the end, whose image is replaced.
    std::unique_ptr<CBitmap> m_pTileset;

    void CloseMainWindow() override;

private:
    void RegisterMessageMap();
    bool CreateMainFrame(CDocument& document);
    void ConnectSessionManager();

    // The translation the texts are shown in, installed before the main window is built and
    // removed after it is gone.
    std::unique_ptr<ProgramLanguage> m_pLanguage;
    // Declared after the tileset, so that the views that point at it go first.
    std::unique_ptr<CMainFrame> m_pMainFrame;
    // The user's dialogs and settings when nobody set others before start-up.
    std::unique_ptr<CQtUserDialogs> m_pQtUserDialogs;
    std::unique_ptr<CQtProfile> m_pQtProfile;
    std::unique_ptr<QObject> m_pSessionContext;
    // Declared after the main window, so that it goes first: its timer asks the views.
    std::unique_ptr<CRecoveryKeeper> m_pRecoveryKeeper;
    // The file the tileset was loaded from; kept aside with the map.
    std::string m_tilesetPath;
    std::vector<std::string> m_commandLine;
    void StartLanguage();
    void ChooseLanguage(Language language);
    std::optional<std::string> m_dataFolder;
    bool DocumentIsModified() const;

    // Steps shared by the new-map and open-map commands.
    enum class TilesetOutcome { Cancelled, Unloadable, Loaded };
    TilesetOutcome AskForTileset(const QString& title, CBitmap& image, std::string& path);
    template <class Dialog, class Check>
    bool AskSettings(Dialog& dialog, Check refusal);
    bool StartMap(CBitmap image, const std::string& tilesetPath, uint32_t tileWidth,
                  uint32_t tileHeight, uint32_t columns, uint32_t rows);
    bool AskTileSize(const CBitmap& image, uint32_t& tileWidth, uint32_t& tileHeight);
    CDocument::Name AskToSaveThenNewDocument();
    bool OpenChosenMap();
    bool OpenMapWithTileset(ReadMapText& reader, const MapHeader& header);
    CTessaryDoc* MapDocument() const;
    void RepaintPanes() const;
    void ShowUndoneOrRedone();
    void Tell(const std::string& text, IUserDialogs::Icon icon) const;

    // Recovery of unsaved work after a crash.
    void StartRecovery(const std::string& folder);
    void StopRecovery();
    void OfferKeptMap(const std::string& folder);
    bool RestoreKeptMap(const KeptMap& map);
    bool LoadKeptTileset(const KeptMap& map, CBitmap& image, std::string& path, uint32_t& tileWidth,
                         uint32_t& tileHeight);
    bool MapToKeep(KeptMap& map) const;
};
