/*
 * Covers the application object from parsing the command line, through carrying out the shell
 * command, to writing settings at exit. The parsing tests fill a CCommandLineInfo and compare its
 * fields, while the AppTest cases pass it on to ProcessShellCommand and look at the profile, the
 * messages shown and the document. Since one application object may exist at a time, the tests
 * that make their own do not use the fixture, which brings its own m_app.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "DocumentTestSupport.h"

namespace {

TEST(CCommandLineInfo, ParsesTheFrameworkFlagsAndTheFileName) {
    using C = CCommandLineInfo;
    struct Case {
        std::vector<std::string> args;
        C::ShellCommand command;
        std::string file;
        // The two flags default to false, so just the rows about embedding and automation need to
        // give them.
        bool embedded = false;
        bool automated = false;
    };
    const Case cases[] = {
        {{}, C::FileNew, ""},
        {{"level.map"}, C::FileOpen, "level.map"},
        {{"/home/me/level.map"}, C::FileOpen, "/home/me/level.map"},
        // Only a flag this program knows counts after "/": this one is a path.
        {{"/pdf/level.map"}, C::FileOpen, "/pdf/level.map"},
        {{"first.map", "second.map"}, C::FileOpen, "first.map"},
        {{"-p", "level.map"}, C::FilePrint, "level.map"},
        {{"/P", "level.map"}, C::FilePrint, "level.map"},
        {{"-dde"}, C::FileDDE, ""},
        {{"/Register"}, C::AppRegister, ""},
        {{"-REGSERVER"}, C::AppRegister, ""},
        {{"/unregister"}, C::AppUnregister, ""},
        {{"-Unregserver"}, C::AppUnregister, ""},
        {{"-Embedding"}, C::FileNew, "", true, false},
        {{"/Automation", "level.map"}, C::FileOpen, "level.map", false, true},
        {{"-whatever", "level.map"}, C::FileOpen, "level.map"},
    };
    for (const Case& c : cases) {
        // Names the row by its first argument when a check fails. The row without arguments needs
        // its own text, as args[0] would be out of range.
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
        // Made anew for each row and destroyed at its end, before the next one is constructed.
        CWinApp app;
        CCommandLineInfo info;
        app.ParseCommandLine(info, c.args);
        EXPECT_EQ(info.m_nShellCommand, c.command);
        EXPECT_EQ(info.m_strFileName, c.file);
        EXPECT_EQ(info.m_bRunEmbedded, c.embedded);
        EXPECT_EQ(info.m_bRunAutomated, c.automated);
    }
}

TEST(CCommandLineInfo, PrintToTakesPrinterDriverAndPortFromArgv) {
    const char* argv[] = {"tessary", "/pt", "level.map", "Office", "driver", "lpt1"};
    CWinApp app;
    CCommandLineInfo info;
    // The count of 6 includes the program name in argv[0], which must not be taken for the file.
    // The vector form used above has no such entry and starts with the first real argument.
    app.ParseCommandLine(info, 6, argv);
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FilePrintTo);
    EXPECT_EQ(info.m_strFileName, "level.map");
    EXPECT_EQ(info.m_strPrinterName, "Office");
    EXPECT_EQ(info.m_strDriverName, "driver");
    EXPECT_EQ(info.m_strPortName, "lpt1");
}

TEST(CWinApp, OneApplicationObjectAtATime) {
    EXPECT_EQ(AfxGetApp(), nullptr);
    {
        CWinApp app;
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_THROW(CWinApp{}, std::logic_error);
        // The failed construction must not have replaced or cleared the registered object.
        EXPECT_EQ(AfxGetApp(), &app);
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
}

class AppTest : public DocumentTest {
protected:
    // Parses and carries out the arguments as a program start would. True means the program goes
    // on running, as for an empty command line, and false means it ends after this request.
    bool Run(const std::vector<std::string>& args) {
        CCommandLineInfo info;
        m_app.ParseCommandLine(info, args);
        return m_app.ProcessShellCommand(info);
    }
};

TEST_F(AppTest, SettingsAreReadAtStartAndWrittenAtExit) {
    m_profile.m_sections["Recent File List"] = {{"File1", "/maps/a.map"}, {"File2", "/maps/b.map"}};
    m_profile.m_sections["Settings"] = {{"PreviewPages", "2"}};
    m_app.LoadStdProfileSettings(4);
    EXPECT_EQ(RecentFiles(), (std::vector<std::string>{"/maps/a.map", "/maps/b.map"}));
    EXPECT_EQ(m_app.m_nNumPreviewPages, 2);

    ASSERT_TRUE(Run({}));
    // The answer is queued before the command runs, because OnFileSaveAs asks for the file name
    // while it runs.
    m_user.m_saveAsAnswers.push_back(m_folder.Path("c.map"));
    Doc().OnFileSaveAs();
    // Differs from the stored 2, so the 1 found at the end can only come from this member being
    // written at exit.
    m_app.m_nNumPreviewPages = 1;
    m_app.ExitInstance();

    // Saving under a new name put c.map in front, and the two loaded paths moved down by one.
    EXPECT_EQ(m_profile.m_sections["Recent File List"],
              (std::map<std::string, std::string>{{"File1", m_folder.Path("c.map")},
                                                  {"File2", "/maps/a.map"},
                                                  {"File3", "/maps/b.map"}}));
    EXPECT_EQ(m_profile.m_sections["Settings"]["PreviewPages"], "1");
}

TEST_F(AppTest, WithoutStoredSettingsThePageCountIsZero) {
    // Starts at a value other than 0 to show that loading overwrites it even when nothing is
    // stored.
    m_app.m_nNumPreviewPages = 5;
    m_app.LoadStdProfileSettings(4);
    EXPECT_EQ(m_app.m_nNumPreviewPages, 0);
    EXPECT_TRUE(RecentFiles().empty());
}

TEST_F(AppTest, UnregisterRemovesTheSettingsAndKeepsThemRemoved) {
    m_profile.m_sections["Recent File List"] = {{"File1", "/maps/a.map"}};
    // Loading first gives the application a recent file in memory, which an ordinary exit would
    // write back.
    m_app.LoadStdProfileSettings(4);

    EXPECT_FALSE(Run({"/Unregister"}));
    // Exit comes after the removal and must leave the profile empty, or unregistering would be
    // undone at once.
    m_app.ExitInstance();

    EXPECT_TRUE(m_profile.m_removedAll);
    EXPECT_TRUE(m_profile.m_sections.empty());
    EXPECT_EQ(m_user.MessageTexts(),
              std::vector<std::string>{"System registry entries have been removed and the INI "
                                       "file (if any) was deleted."});
    EXPECT_EQ(m_app.GetDocument(), nullptr);
}

TEST_F(AppTest, RegisterEndsAtOnceAndWritesNothingBack) {
    EXPECT_FALSE(Run({"-Regserver"}));
    m_app.ExitInstance();
    // Checked beside the empty profile, which alone could also mean that there was nothing to
    // write.
    EXPECT_FALSE(m_app.SavesSettingsAtExit());
    EXPECT_TRUE(m_profile.m_sections.empty());
    EXPECT_TRUE(m_user.m_messages.empty());
    EXPECT_EQ(m_app.GetDocument(), nullptr);
}

TEST_F(AppTest, PrintingFromTheShellOpensTheFileAndEnds) {
    WriteTextFile(m_folder.Path("level.map"), "1|1|\n01|\n");
    EXPECT_FALSE(Run({"-p", m_folder.Path("level.map")}));
    // Counts print requests made from the shell. It stays at 1 after the second run below, since a
    // file that cannot be opened leads to a message and no printing.
    EXPECT_EQ(m_app.m_shellPrints, 1);
    EXPECT_EQ(Doc().GetTitle(), "level.map");

    EXPECT_FALSE(Run({"-p", m_folder.Path("missing.map")}));
    EXPECT_EQ(m_app.m_shellPrints, 1);
    EXPECT_EQ(m_user.MessageTexts(),
              std::vector<std::string>{m_folder.Path("missing.map") + " was not found."});
}

TEST_F(AppTest, AShellRequestStartsNothing) {
    EXPECT_FALSE(Run({"/dde"}));
    EXPECT_EQ(m_app.GetDocument(), nullptr);
    // Neither a document nor a frame window may be made for this request.
    EXPECT_EQ(m_framesMade, 0);
}

TEST_F(AppTest, ExitAsksTheMainWindowToClose) {
    EXPECT_TRUE(m_app.DispatchCommand(ID_APP_EXIT));
    // The command asks for the close and the fixture's application counts the request, so the test
    // can go on afterwards.
    EXPECT_EQ(m_app.m_closeRequests, 1);
    // The application object itself has no handler for this command.
    EXPECT_FALSE(m_app.HasCommandHandler(ID_FILE_NEW));
}

}  // namespace
