#include "CTessaryApp.h"

#include <QApplication>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>

#include "CAboutDlg.h"
#include "CAppPrinter.h"
#include "CBitmap.h"
#include "CCmdUI.h"
#include "CCommandLineInfo.h"
#include "CMainFrame.h"
#include "CQtProfile.h"
#include "CQtUserDialogs.h"
#include "CRecoveryKeeper.h"
#include "CSingleDocTemplate.h"
#include "CTessaryDoc.h"
#include "CTessaryView.h"
#include "EditorOptions.h"
#include "InstalledDataFolder.h"
#include "MapSaveFormats.h"
#include "MessageText.h"
#include "ProgramFolders.h"
#include "ProgramLanguage.h"
#include "RememberedTilesets.h"
#include "StringTable.h"
#include "TerminationSignals.h"
#include "TilesetImages.h"
#include "resource.h"

namespace {

constexpr int kInitialWidth = 800;
constexpr int kInitialHeight = 600;

QString AppTitle() { return QString::fromStdString(ProgramFolders::Application()); }

}  // namespace

CTessaryApp::CTessaryApp()
    : m_pTilesetImages(std::make_unique<TilesetImages>(
          [this](const std::string& file, CBitmap& image) -> std::optional<std::string> {
              const std::optional<std::string> refusal =
                  TilesetRefusal(QString::fromStdString(file), image);
              if (!refusal) return std::nullopt;
              return MessageText::TilesetImageMissing(file, *refusal);
          })) {
    RegisterMessageMap();
}

CTessaryApp::~CTessaryApp() = default;

bool CTessaryApp::InitInstance() {
    if (!CWinApp::InitInstance()) return false;
    WatchTerminationSignals();
    // The name every message box carries and the settings are filed under.
    QCoreApplication::setApplicationName(AppTitle());
    SetStateFolder(ProgramFolders::State());
    if (GetUserDialogs() == nullptr) {
        m_pQtUserDialogs = std::make_unique<CQtUserDialogs>();
        SetUserDialogs(m_pQtUserDialogs.get());
    }
    if (GetProfile() == nullptr) {
        m_pQtProfile = std::make_unique<CQtProfile>(
            QString::fromUtf8(ProgramFolders::kOrganization), AppTitle());
        SetProfile(m_pQtProfile.get());
    }

    LoadStdProfileSettings(kRecentMaps);
    StartLanguage();
    m_pRemembered = std::make_unique<RememberedTilesets>(*GetProfile());

    AddDocTemplate(std::make_unique<CSingleDocTemplate>(
        IDR_MAINFRAME, [] { return std::make_unique<CTessaryDoc>(); },
        [this](CDocument& document) { return CreateMainFrame(document); }));

    const EditorOptions options = EditorOptions::Parse(m_commandLine);
    if (!options.Error().empty()) {
        Tell(MessageText::Format(MessageText::Shown(IDS_EDITOR_OPTION_ERROR), {options.Error()}),
             IUserDialogs::Icon::Error);
        return false;
    }
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo, options.Rest());
    // With a tileset the map is read once the window is up, rather than named by the
    // framework's open path, which reads nothing.
    // --open names it as the file argument would; the two never come together.
    std::string mapPath;
    if (options.Tileset() && cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen) {
        mapPath = cmdInfo.m_strFileName;
        cmdInfo.m_nShellCommand = CCommandLineInfo::FileNew;
    } else if (options.Tileset() && options.Open()) {
        mapPath = *options.Open();
    }
    if (!ProcessShellCommand(cmdInfo)) return false;
    if (m_pMainFrame == nullptr) return false;
    // The file saved is in the format written, and Save writes that format again.
    MapDocument()->SetSavedListener([this](const std::string& path) {
        m_fileFormat = SaveFormat(path);
        RememberTileset(path);
    });
    MapDocument()->SetSaveAsFilters([] { return MapSaveFormats::Filters(); });
    MapDocument()->SetSaveCheck([this] { return MaySaveMap(); });
    MapDocument()->SetMapWriter([this](const std::string& path, const MapModel& map, CArchive& ar) {
        return WriteMapFile(path, map, ar);
    });
    MapDocument()->SetChangedFileQuestion(
        [](const std::string& path) { return MessageText::AskOverwriteChangedMap(path); });

    ConnectSessionManager();
    m_pMainFrame->show();
    // Before any map is read, so that a map named on the command line is read as put back.
    OfferEarlierContents();
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew) ApplyStartupOptions(options, mapPath);
    // Filed beside the settings' names, in the state folder rather than the settings folder.
    const bool restored = StartRecovery(GetStateFolder());
    // --open alone goes as 打开文件... would once the offers are answered; a crashed editor's
    // map put back takes its place.
    if (options.Open() && !options.Tileset() && !restored && !EndingForSignal()) {
        OpenMapAtStart(*options.Open());
    }
    // A signal during start-up has ended the dialogs' loops; the message loop is not to start.
    return m_signalEnd != SignalEnd::Done;
}

bool CTessaryApp::CreateMainFrame(CDocument& document) {
    auto frame = std::make_unique<CMainFrame>(document);
    frame->SetDataFolder(m_dataFolder ? QString::fromStdString(*m_dataFolder)
                                      : InstalledDataFolder::Path());
    if (!frame->LoadFrame()) return false;
    frame->SetFileDropHandler([this](const std::string& path) { OpenDroppedFile(path); });
    frame->SetActivationHandler([this] { OfferReloadOfChangedMap(); });
    document.SetDiskFileListener(
        [frame = frame.get()](const std::string& path) { frame->WatchMapFile(path); });
    // A size of our choosing, as the system chooses one there; smaller on a small screen.
    QSize size(kInitialWidth, kInitialHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableSize());
    }
    frame->resize(size);
    m_pMainFrame = std::move(frame);
    StartTool();
    SetWorkRunner(&m_pMainFrame->Work());
    // A map left unkept while the work held it is kept once it is done.
    m_pMainFrame->Work().AddRunningListener([this](bool running) {
        if (!running && m_pRecoveryKeeper)
            m_pRecoveryKeeper->OnModifiedChanged(DocumentIsModified());
    });
    m_pMainFrame->Work().AddRunningListener([this](bool running) {
        if (!running) OnWorkEndedForSignal();
    });
    return true;
}

// Logging off asks about unsaved changes as closing the window does; Cancel stops it.
void CTessaryApp::ConnectSessionManager() {
    m_pSessionContext = std::make_unique<QObject>();
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, m_pSessionContext.get(),
                     [this](QSessionManager& manager) {
                         if (!manager.allowsInteraction()) return;
                         // The map is the work's until it ends: the session waits for no one.
                         if (m_pMainFrame && m_pMainFrame->Work().IsRunning()) {
                             manager.release();
                             manager.cancel();
                             return;
                         }
                         const bool mayEnd = SaveAllModified();
                         manager.release();
                         if (!mayEnd) manager.cancel();
                     });
}

int CTessaryApp::ExitInstance() {
    StopRecovery();
    m_pSessionContext.reset();
    if (m_pMainFrame) {
        MapDocument()->SetSavedListener(nullptr);
        MapDocument()->SetSaveCheck(nullptr);
        MapDocument()->SetMapWriter(nullptr);
        MapDocument()->SetDiskFileListener(nullptr);
    }
    SetWorkRunner(nullptr);
    m_pMainFrame.reset();
    MessageText::SetTextLookup(nullptr);
    m_pLanguage.reset();
    m_pRemembered.reset();
    const int exitCode = CWinApp::ExitInstance();
    if (m_pQtProfile) {
        m_pQtProfile->Flush();
        SetProfile(nullptr);
        m_pQtProfile.reset();
    }
    StopWatchingTerminationSignals();
    return exitCode;
}

void CTessaryApp::CloseMainWindow() {
    if (m_pMainFrame) m_pMainFrame->close();
}

void CTessaryApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

void CTessaryApp::OnFilePrintSetup() { CAppPrinter::Instance().DoPrintSetup(m_pMainFrame.get()); }
