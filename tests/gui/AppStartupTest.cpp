#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "AppTestSupport.h"
#include "app/dialogs/CAboutDlg.h"
#include "platform/base/CRecentFileList.h"
#include "res/resource.h"

namespace {

const QString kOrganization = QStringLiteral("应用程序向导生成的本地应用程序");
const QString kApplication = QStringLiteral("Tessary2D地图编辑器");

// The settings file of the program below the test's settings folder.
QString SettingsFile(const ScopedSettingsFolder& folder) {
    return folder.Path() + QLatin1Char('/') + kOrganization + QLatin1Char('/') + kApplication +
           QStringLiteral(".conf");
}

void WriteSettings(const QString& file, const QString& recentFile, int previewPages) {
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(QStringLiteral("Recent File List/File1"), recentFile);
    settings.setValue(QStringLiteral("Settings/PreviewPages"), previewPages);
}

class StartupTest : public AppTest {
protected:
    StartupTest() { WriteSettings(SettingsFile(m_settings), QStringLiteral("/maps/old.map"), 2); }
};

}  // namespace

TEST_F(StartupTest, SettingsAreReadAtStartUpAndWrittenBackAtExit) {
    ASSERT_NE(App().GetRecentFileList(), nullptr);
    EXPECT_EQ(App().GetRecentFileList()->GetSize(), 4u);
    EXPECT_EQ((*App().GetRecentFileList())[0], "/maps/old.map");
    EXPECT_EQ(App().m_nNumPreviewPages, 2);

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
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("第一关.map - Tessary2D地图编辑器"));
    EXPECT_TRUE(m_user.m_questions.empty());
    EXPECT_TRUE(m_user.m_messages.empty());
    EXPECT_FALSE(App().TilesetLoaded());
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
    ASSERT_FALSE(m_user.m_messages.empty());
    EXPECT_EQ(m_user.m_messages[0].icon, IUserDialogs::Icon::Error);
    EXPECT_NE(m_user.m_messages[0].text.find("none.map"), std::string::npos);
}

namespace {

// A named pipe on the command line. Opening it for reading waits for a writer; a helper plays
// that writer for a moment, so that a start-up that waits comes through late instead of
// hanging the test.
class PipeOnCommandLineTest : public AppTest {
protected:
    PipeOnCommandLineTest() {
        m_path = m_folder.path().toStdString() + "/pipe.map";
        m_made = ::mkfifo(m_path.c_str(), 0600) == 0;
        m_commandLine = {m_path};
        m_expectStart = false;
        m_writer = std::thread([this] { PlayWriter(); });
    }
    ~PipeOnCommandLineTest() override {
        m_stop = true;
        m_writer.join();
    }

    void PlayWriter() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        while (!m_stop && std::chrono::steady_clock::now() < giveUp) {
            // Succeeds only while a reader has the pipe open or waits in opening it.
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    QTemporaryDir m_folder;
    std::string m_path;
    bool m_made = false;
    std::atomic<bool> m_stop{false};
    std::thread m_writer;
};

}  // namespace

TEST_F(PipeOnCommandLineTest, IsRefusedAtOnceAndTheProgramEnds) {
    ASSERT_TRUE(m_made);
    EXPECT_FALSE(m_started);
    ASSERT_EQ(m_user.m_messages.size(), 1u);
    EXPECT_NE(m_user.m_messages[0].text.find("pipe.map"), std::string::npos)
        << m_user.m_messages[0].text;
}
