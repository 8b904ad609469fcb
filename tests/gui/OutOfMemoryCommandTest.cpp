// An allocation that fails inside a command ends that command with a message and leaves the
// map, its title and its file as they were; the program goes on.

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "resource.h"

namespace {

using CommandTestSupport::CommandTest;
using Icon = IUserDialogs::Icon;

constexpr unsigned kExhaustingCommand = 40000;

// The real application with one more command on its route, which runs out of memory halfway.
class AppWithExhaustingCommand : public CTessaryApp {
public:
    AppWithExhaustingCommand() {
        OnCommand(kExhaustingCommand, std::function<void()>([this] {
                      m_started = true;
                      throw std::bad_alloc();
                  }));
    }
    bool m_started = false;
};

// A user whose save dialog cannot even be built.
class UserWithoutMemoryForSaveAs : public FakeUserDialogs {
public:
    std::optional<SaveAsAnswer> AskSaveAsFileName(const SaveAsRequest&) override {
        throw std::bad_alloc();
    }
};

class OutOfMemory : public CommandTest {
protected:
    std::unique_ptr<CTessaryApp> MakeApp() override {
        return std::make_unique<AppWithExhaustingCommand>();
    }

    // A 10 x 6 map with unsaved tiles under a title of its own.
    void StartEditedMap() {
        StartMap(10, 6);
        Doc()->SetCell(0, 0, 4);
        Doc()->SetCell(9, 5, 7);
        Doc()->SetTitle("第一关");
        m_cells = Cells();
        m_title = Frame()->windowTitle();
    }
    void ExpectMapAsItWas() {
        EXPECT_EQ(Cells(), m_cells);
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_EQ(Doc()->GetTitle(), "第一关");
        EXPECT_TRUE(Doc()->GetPathName().empty());
        EXPECT_EQ(Frame()->windowTitle(), m_title);
        EXPECT_EQ(MapView()->Columns(), 10u);
        EXPECT_EQ(Palette()->ImageWidth(), 320);
    }

    std::vector<int32_t> m_cells;
    QString m_title;
};

TEST_F(OutOfMemory, EndsTheCommandWithAMessageAndTheProgramGoesOn) {
    StartEditedMap();
    EXPECT_TRUE(Command(kExhaustingCommand));
    EXPECT_TRUE(static_cast<AppWithExhaustingCommand&>(App()).m_started);
    EXPECT_EQ(Messages(), std::vector<std::string>{TextOf(IDS_OUT_OF_MEMORY)});
    EXPECT_TRUE(Said(TextOf(IDS_OUT_OF_MEMORY), Icon::Error));
    ExpectMapAsItWas();

    // The next commands run as ever.
    EXPECT_TRUE(Command(ID_DELETE_MODE));
    EXPECT_EQ(g_deleteMode, 1);
    EXPECT_TRUE(IsEnabled(ID_FILE_SAVE));
}

TEST_F(OutOfMemory, InsideSaveAsLeavesTheDocumentUnsavedAndUnchanged) {
    StartEditedMap();
    UserWithoutMemoryForSaveAs user;
    App().SetUserDialogs(&user);
    EXPECT_TRUE(Command(ID_FILE_SAVE_AS));
    App().SetUserDialogs(&m_user);
    EXPECT_EQ(user.MessageTexts(), std::vector<std::string>{TextOf(IDS_OUT_OF_MEMORY)});
    ExpectMapAsItWas();
    EXPECT_TRUE(QDir(m_folder.path()).entryList(QDir::Files).contains(QStringLiteral("tiles.bmp")));
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files).size(), 1);
}

}  // namespace
