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
#include "KeptTiledMap.h"
#include "LanguageChoice.h"
#include "MapFormats.h"

class CArchive;
class CellGrid;
class MapModel;
class CBitmap;
class CCmdUI;
class CMainFrame;
class CQtProfile;
class ProgramLanguage;
class CEarlierCopy;
class CRecoveryKeeper;
class CQtUserDialogs;
class QObject;
class QSocketNotifier;
class CTessaryDoc;
class EditorOptions;
class QString;
class RememberedTilesets;
class TerminationSignals;
class TileStamp;
class TilesetImages;
struct TileCut;
class ReadMapText;
struct KeptMap;
struct MapHeader;
struct CellsResult;

// The application object: owns the tileset image and answers the editor's own commands (new
// map from a tileset, open map, expand map, the two mode toggles, the choice of the editing
// tool) with their enable rules.
class CTessaryApp : public CWinApp {
public:
    // The recent-file list's length, and so the File menu's recent maps.
    static constexpr unsigned kRecentMaps = 4;

    CTessaryApp();
    ~CTessaryApp() override;

    // The commands that need a tileset are enabled from the first tileset on.
    bool TilesetLoaded() const { return m_pTileset != nullptr; }
    // The tileset image both views draw from; null before the first tileset.
    const CBitmap* GetTileset() const { return m_pTileset.get(); }
    // The images of the map's other tilesets, which the map view draws from too.
    const TilesetImages& GetTilesetImages() const { return *m_pTilesetImages; }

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
    // The tileset and tile size of each map last opened or saved; null before start-up.
    const RememberedTilesets* GetRememberedTilesets() const { return m_pRemembered.get(); }

    // A file dropped on the main window: an image starts a new map of it as 打开地图元...
    // does, anything else is opened as a map as 打开文件... does.
    void OpenDroppedFile(const std::string& path);
    // The recent-file command ID_FILE_MRU_FILE1 + index: opens that map as 打开文件... does;
    // a file that is gone is taken out of the list.
    void OnOpenRecentFile(unsigned id);

protected:
    void OnAppAbout();
    void OnHelpKeys();
    void OnOpenTileset();
    void OnAddTileset();
    void OnOpenMap();
    void OnExpandMap();
    void OnDeleteMode();
    void OnShowCoords();
    void OnEditUndo();
    void OnEditRedo();
    void OnLanguageChinese();
    void OnLanguageEnglish();
    void OnChooseTool(unsigned id);

    void OnUpdateDeleteMode(CCmdUI* pCmdUI);
    void OnUpdateShowCoords(CCmdUI* pCmdUI);
    void OnUpdateFileSave(CCmdUI* pCmdUI);
    void OnUpdateNeedsTileset(CCmdUI* pCmdUI);
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateEditRedo(CCmdUI* pCmdUI);
    void OnUpdateLanguage(CCmdUI* pCmdUI);
    void OnUpdateTool(CCmdUI* pCmdUI);
    // A way the held stamp is mirrored or turned.
    using StampMove = TileStamp (TileStamp::*)() const;
    void MoveHeldStamp(StampMove move);
    void OnStampRandom();
    void OnDropHeld();
    void OnUpdateHoldsSomething(CCmdUI* pCmdUI);
    void OnUpdateStampRandom(CCmdUI* pCmdUI);

    // The edit commands on the selection and the clipboard (CTessaryApp_Clipboard.cpp).
    void OnEditCopy();
    void OnEditCut();
    void OnEditClear();
    void OnEditPaste();
    void OnEditSelectAll();
    void OnUpdateNeedsSelection(CCmdUI* pCmdUI);
    void OnUpdateErasesSelection(CCmdUI* pCmdUI);
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnUpdateEditSelectAll(CCmdUI* pCmdUI);
    // Puts the selected cells on the clipboard; false when there was no memory for them.
    bool CopySelection();
    bool HasSelection() const;

    // Null until the first tileset; then the same object to the end, whose image is replaced.
    std::unique_ptr<CBitmap> m_pTileset;

    void CloseMainWindow() override;

private:
    void RegisterMessageMap();
    void RegisterStampCommands();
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
    std::unique_ptr<TilesetImages> m_pTilesetImages;
    // Loads the images of the map's tilesets past the first, telling once of each that fails.
    // folder: where their relative paths start.
    void FollowTilesetImages(const std::string& folder);
    // Where the relative image paths of the map's tilesets start, as last followed.
    std::string m_tilesetFolder;
    bool AskAddedTilesetCut(const CBitmap& image, TileCut& cut);
    std::vector<std::string> m_commandLine;
    void StartLanguage();
    void ChooseLanguage(Language language);
    // The map view takes the tool chosen before this start.
    void StartTool();
    std::unique_ptr<RememberedTilesets> m_pRemembered;
    std::optional<std::string> m_dataFolder;
    bool DocumentIsModified() const;

    // Steps shared by the new-map and open-map commands.
    enum class TilesetOutcome { Cancelled, Unloadable, Loaded };
    TilesetOutcome AskForTileset(const QString& title, CBitmap& image, std::string& path,
                                 const std::string& remembered = {});
    TilesetOutcome LoadTileset(const QString& file, CBitmap& image, std::string& path);
    std::optional<std::string> TilesetRefusal(const QString& file, CBitmap& image);
    void NewMapOfTileset(const std::string& file, uint32_t tileWidth, uint32_t tileHeight);
    void StartNewMapOf(CBitmap image, const std::string& tilesetPath, uint32_t tileWidth,
                       uint32_t tileHeight);
    template <class Dialog, class Check>
    bool AskSettings(Dialog& dialog, Check refusal);
    bool StartMap(CBitmap image, const std::string& tilesetPath, uint32_t tileWidth,
                  uint32_t tileHeight, uint32_t columns, uint32_t rows,
                  CellGrid* readCells = nullptr);
    enum class ReadOutcome { Read, Stopped, NoMemory };
    ReadOutcome ReadCellsAside(ReadMapText& reader, const MapHeader& header, CellGrid& cells,
                               CellsResult& result);
    bool AskTileSize(const CBitmap& image, uint32_t& tileWidth, uint32_t& tileHeight);
    CDocument::Name AskToSaveThenNewDocument();
    CDocument::Name NewDocumentWithoutAsking();
    void OpenNamedMapAfterSavePrompt(const std::string& path);
    bool OpenChosenMap();
    // Prefill: the tileset and tile-size dialogs start from what the map was last opened with;
    // AtOnce: that tileset and tile size are taken without a dialog while they still fit.
    enum class RememberedUse { Prefill, AtOnce };
    bool OpenNamedMap(const std::string& path, RememberedUse use = RememberedUse::Prefill);
    bool OpenMapWithTileset(ReadMapText& reader, const MapHeader& header,
                            const std::string& mapPath);
    bool FillOpenedMap(ReadMapText& reader, const MapHeader& header, CBitmap image,
                       const std::string& tilesetPath, uint32_t tileWidth, uint32_t tileHeight,
                       const std::string& mapPath);
    void RememberTileset(const std::string& mapPath) const;
    // Before a save: map text and CSV hold one layer without flips, so a map of several asks
    // whether to write the active layer alone, and flipped cells whether to write them
    // unflipped. False stops the save.
    bool MayWriteOneLayer(MapFormatKind kind) const;
    // Tiled maps (TMX, TMJ): told by their content, opened whole, and written back by the save
    // into a file of their format.
    static bool IsTiledMapFile(const std::string& path);
    bool OpenTiledMap(const std::string& path);
    // The save's question of what the format chosen would lose; false stops the save.
    bool MaySaveMap() const;
    bool MayWriteTiled(TiledFileFormat format) const;
    // The format the save under way writes into that file.
    MapFormatKind SaveFormat(const std::string& path) const;
    // Writes a save in a format other than map text; false leaves it to the map text.
    bool WriteMapFile(const std::string& path, const MapModel& map, CArchive& ar) const;
    KeptTiledMap m_keptTiled;
    // The format of the map's own file, the one it was opened from or last saved to: what Save
    // writes.
    MapFormatKind m_fileFormat = MapFormatKind::MapText;
    std::optional<MapHeader> ReadMapHeader(ReadMapText& reader);
    // A map file that another program changed while the user was away from the window.
    void OfferReloadOfChangedMap();
    void ReloadChangedMap(const std::string& path);
    // The version of the map's file last offered to be read again: each change is offered once.
    std::optional<FileIdentity> m_reloadOffered;
    // The editor's own options after the framework's start-up: a map opened with the given
    // tileset, or a new map of it.
    void ApplyStartupOptions(const EditorOptions& options, const std::string& mapPath);
    void OpenMapAtStart(const std::string& path);
    void OpenMapFromCommandLine(const std::string& mapPath, const std::string& tilesetPath,
                                uint32_t tileWidth, uint32_t tileHeight);
    std::optional<std::string> StartupOpenRefusal(const std::string& mapPath,
                                                  const std::string& tilesetPath,
                                                  uint32_t tileWidth, uint32_t tileHeight);

    CTessaryDoc* MapDocument() const;
    void Tell(const std::string& text, IUserDialogs::Icon icon) const;

    // Recovery of unsaved work after a crash.
    // True when a crashed editor's map was put on screen.
    bool StartRecovery(const std::string& folder);
    void StopRecovery();
    bool OfferKeptMap(const std::string& folder);
    bool RestoreKeptMap(KeptMap& map);
    bool LoadKeptTileset(CBitmap& image, std::string& path, uint32_t& tileWidth,
                         uint32_t& tileHeight);
    bool MapToKeep(KeptMap& map) const;

    // The end SIGTERM and SIGINT ask for: Waiting while work holds the map, Done once the
    // event loops were told to end.
    enum class SignalEnd { None, Waiting, Done };
    void WatchTerminationSignals();
    void StopWatchingTerminationSignals();
    void OnTerminationSignal();
    void OnWorkEndedForSignal();
    void EndForSignalOnceIdle();
    void KeepMapForNextStart();
    bool EndingForSignal() const { return m_signalEnd != SignalEnd::None; }
    std::unique_ptr<TerminationSignals> m_pTerminationSignals;
    std::unique_ptr<QSocketNotifier> m_pSignalNotifier;
    SignalEnd m_signalEnd = SignalEnd::None;
    // The earlier contents of files whose save in place was cut short by a crash.
    void OfferEarlierContents();
    void OfferEarlierCopy(CEarlierCopy& copy);
};
