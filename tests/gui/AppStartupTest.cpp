/*
 * Starts the whole application with prepared settings and command lines, and checks what start-up,
 * exit and early endings leave behind. AppTest starts the program in SetUp, which runs after the
 * fixture's constructors, so these store the settings, create the files and fill m_commandLine,
 * and the test body sees the result. Tests that read the settings back call ShutDown first,
 * because they are written at exit. Fixtures whose start must end early set m_expectStart to
 * false, and their tests check m_started.
 */
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "AppTestSupport.h"
#include "CAboutDlg.h"
#include "CRecentFileList.h"
#include "LateWriterPipe.h"
#include "resource.h"

namespace {

const QString kOrganization = QStringLiteral("应用程序向导生成的本地应用程序");
const QString kApplication = QStringLiteral("Tessary2D地图编辑器");

// The settings file of the program below the test's settings folder.
QString SettingsFile(const ScopedSettingsFolder& folder) {
    // QSettings keeps its native files on Unix in this layout, a folder for the organization and a
    // .conf file for the application.
    return folder.Path() + QLatin1Char('/') + kOrganization + QLatin1Char('/') + kApplication +
           QStringLiteral(".conf");
}

void WriteSettings(const QString& file, const QString& recentFile, int previewPages) {
    // The destructor of QSettings writes pending changes out, so the file is complete when this
    // function returns.
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(QStringLiteral("Recent File List/File1"), recentFile);
    settings.setValue(QStringLiteral("Settings/PreviewPages"), previewPages);
}

class StartupTest : public AppTest {
protected:
    // m_settings belongs to the base class and is therefore ready when this body runs.
    StartupTest() { WriteSettings(SettingsFile(m_settings), QStringLiteral("/maps/old.map"), 2); }
};

}  // namespace

TEST_F(StartupTest, SettingsAreReadAtStartUpAndWrittenBackAtExit) {
    ASSERT_NE(App().GetRecentFileList(), nullptr);
    // The size counts the slots of the list, four, although only File1 was stored.
    EXPECT_EQ(App().GetRecentFileList()->GetSize(), 4u);
    EXPECT_EQ((*App().GetRecentFileList())[0], "/maps/old.map");
    EXPECT_EQ(App().m_nNumPreviewPages, 2);

    // A new path goes to the front, which moves the old one from File1 to File2.
    App().AddToRecentFileList("/maps/新.map");
    App().m_nNumPreviewPages = 1;
    ShutDown();

    QSettings written(SettingsFile(m_settings), QSettings::IniFormat);
    EXPECT_EQ(written.value("Recent File List/File1").toString(), QStringLiteral("/maps/新.map"));
    EXPECT_EQ(written.value("Recent File List/File2").toString(), QStringLiteral("/maps/old.map"));
    EXPECT_EQ(written.value("Settings/PreviewPages").toInt(), 1);
}

TEST_F(StartupTest, AboutCommandShowsTheAboutBoxModally) {
    bool shown = false;
    // This is armed before the command, which does not return until the dialog is closed. The
    // handler takes any CDialog, and the cast tells whether it was the about box.
    ModalDriver::WhenShown<CDialog>([&shown](CDialog* dialog) {
        shown = dynamic_cast<CAboutDlg*>(dialog) != nullptr;
        dialog->reject();
    });
    EXPECT_TRUE(Command(ID_APP_ABOUT));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Frame()->isVisible());
}

namespace {

struct FlagCase {
    const char* name;
    const char* argument;
    bool removesSettings;
};

// The settings stored by StartupTest serve as the marker here: they must be gone after a removing
// flag and untouched after the others.
class RegistrationFlagTest : public StartupTest, public testing::WithParamInterface<FlagCase> {
protected:
    RegistrationFlagTest() {
        m_commandLine = {GetParam().argument};
        m_expectStart = false;
    }
};

}  // namespace

TEST_P(RegistrationFlagTest, EndsTheProgramWithoutWritingSettingsBack) {
    const FlagCase& c = GetParam();
    EXPECT_FALSE(m_started);
    EXPECT_EQ(Frame(), nullptr) << "no window";
    if (c.removesSettings) {
        ASSERT_EQ(m_user.m_messages.size(), 1u);
        EXPECT_EQ(m_user.m_messages[0].text,
                  "System registry entries have been removed and the INI file (if any) was "
                  "deleted.");
    } else {
        EXPECT_TRUE(m_user.m_messages.empty());
    }
    // If exit wrote the list back, this path would turn up as File1. Instead the file must stay as
    // the flag left it, with /maps/old.map after "/Register" and no entry after "/Unregister".
    App().AddToRecentFileList("/maps/new.map");
    ShutDown();

    QSettings after(SettingsFile(m_settings), QSettings::IniFormat);
    EXPECT_EQ(after.value("Recent File List/File1").toString(),
              c.removesSettings ? QString() : QStringLiteral("/maps/old.map"));
    EXPECT_EQ(after.contains("Settings/PreviewPages"), !c.removesSettings);
}

INSTANTIATE_TEST_SUITE_P(Flags, RegistrationFlagTest,
                         testing::Values(FlagCase{"Unregister", "/Unregister", true},
                                         FlagCase{"Unregserver", "-unregserver", true},
                                         FlagCase{"Register", "/Register", false},
                                         FlagCase{"Regserver", "-REGSERVER", false}),
                         [](const testing::TestParamInfo<FlagCase>& info) {
                             // Test names may not hold a slash or a dash, so the name is kept
                             // apart from the argument.
                             return std::string(info.param.name);
                         });

namespace {

class OpenOnCommandLineTest : public StartupTest {
protected:
    OpenOnCommandLineTest() {
        m_path = m_folder.path() + QStringLiteral("/第一关.map");
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly)) file.write("2 1\r\n0 1\r\n");
        m_commandLine = {m_path.toStdString()};
    }
    QTemporaryDir m_folder;
    QString m_path;
};

}  // namespace

TEST_F(OpenOnCommandLineTest, APathIsOpenedThroughTheFrameworkWithoutAskingForATileset) {
    EXPECT_EQ(Doc()->GetPathName(), m_path.toStdString());
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("第一关.map - ") + QTextOf(AFX_IDS_APP_TITLE));
    EXPECT_TRUE(m_user.m_questions.empty());
    EXPECT_TRUE(m_user.m_messages.empty());
    EXPECT_FALSE(App().TilesetLoaded());
    // The opened path has gone ahead of the stored /maps/old.map.
    EXPECT_EQ((*App().GetRecentFileList())[0], m_path.toStdString());
}

namespace {

class MissingFileOnCommandLineTest : public AppTest {
protected:
    MissingFileOnCommandLineTest() {
        m_commandLine = {m_folder.path().toStdString() + "/none.map"};
        m_expectStart = false;
    }
    QTemporaryDir m_folder;
};

}  // namespace

TEST_F(MissingFileOnCommandLineTest, AMissingFileIsReportedAndTheProgramEnds) {
    EXPECT_FALSE(m_started);
    // This has to be an ASSERT, since the next lines index the first message.
    ASSERT_FALSE(m_user.m_messages.empty());
    EXPECT_EQ(m_user.m_messages[0].icon, IUserDialogs::Icon::Error);
    EXPECT_NE(m_user.m_messages[0].text.find("none.map"), std::string::npos);
}

namespace {

// A named pipe on the command line: opening it for reading would wait for a writer.
class PipeOnCommandLineTest : public AppTest {
protected:
    PipeOnCommandLineTest() : m_pipe(m_folder.path().toStdString() + "/pipe.map") {
        m_commandLine = {m_pipe.Path()};
        m_expectStart = false;
    }

    // Members are built in the order of declaration, so the folder must stand before the pipe,
    // whose path lies in it. It is also removed after the pipe is destroyed.
    QTemporaryDir m_folder;
    LateWriterPipe m_pipe;
};

}  // namespace

TEST_F(PipeOnCommandLineTest, IsRefusedAtOnceAndTheProgramEnds) {
    // Without the pipe the path would merely be missing, and the start would fail for the wrong
    // reason.
    ASSERT_TRUE(m_pipe.Made());
    EXPECT_FALSE(m_started);
    ASSERT_EQ(m_user.m_messages.size(), 1u);
    EXPECT_NE(m_user.m_messages[0].text.find("pipe.map"), std::string::npos)
        << m_user.m_messages[0].text;
}
