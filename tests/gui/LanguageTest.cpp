/*
 * Checks the editor's English texts from the translation data up to the running window. The first
 * two tests load the compiled translation directly and compare it with the catalogue of program
 * texts and with the companion's table. The window tests run on fixtures that settle the stored
 * choice or the default locale in their constructors, before gtest calls SetUp, and then read
 * menus, prompts, dialogs and messages. Fixtures and tests reach the stored choice through the
 * same settings helpers, so a value the program writes can be read back. The last test needs no
 * window and works on a translation file in a temporary folder.
 */
#include <QAction>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTranslator>
#include <set>
#include <tuple>

#include "AppTestSupport.h"
#include "CMapSettingDlg.h"
#include "EnglishTranslation.h"
#include "LanguageChoice.h"
#include "ProgramLanguage.h"
#include "ProgramTextCatalogue.h"
#include "TranslationFile.h"

namespace {

// Each call opens the store afresh. Used as a temporary, the object writes out a changed value
// when the statement ends, and a later call reads what is stored by then.
QSettings ProgramSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                     QStringLiteral("应用程序向导生成的本地应用程序"),
                     QStringLiteral("Tessary2D地图编辑器"));
}

// The slash is how QSettings separates a group from the entry in it.
QString SettingsKey() {
    return QStringLiteral("%1/%2").arg(LanguageChoice::kSection, LanguageChoice::kEntry);
}

// A multiset ignores order but counts repeats: "%1 × %2" equals "%2 × %1", so a translation may
// reorder its numbers, while "%1 %1" differs from "%1". A single digit is matched, so "%12" counts
// as "%1".
std::multiset<QString> Placeholders(const QString& text) {
    std::multiset<QString> found;
    QRegularExpressionMatchIterator it =
        QRegularExpression(QStringLiteral("%[1-9]")).globalMatch(text);
    while (it.hasNext()) found.insert(it.next().captured());
    return found;
}

// Each text the editor shows must have a finished English translation in the built file, with
// the same placeholders and, for a command's "prompt\ntooltip", both fields.
TEST(Translation, EveryProgramTextHasAFinishedEnglishTranslation) {
    QTranslator english;
    // Stops here if the file does not load, as otherwise each text would be listed as
    // untranslated. The translator is asked directly and is not installed in the application.
    ASSERT_TRUE(english.load(QString::fromLatin1(ProgramLanguage::kEnglishFile)));
    // Failures are gathered in two strings and compared with "" after the loop, so one run lists
    // each text that needs work.
    std::string untranslated;
    std::string mismatched;
    for (const ProgramTextCatalogue::Entry& text : ProgramTextCatalogue::Entries()) {
        const QString source = QString::fromStdString(text.source);
        const QString translation = english.translate(text.context.c_str(), text.source.c_str());
        const std::string line =
            "  [" + text.where + "] " + text.context + ": " + text.source + "\n";
        // A null string means the translator found nothing for this context and source.
        if (translation.isNull()) {
            untranslated += line;
        } else if (Placeholders(translation) != Placeholders(source) ||
                   translation.count(QLatin1Char('\n')) != source.count(QLatin1Char('\n'))) {
            mismatched += line;
        }
    }
    EXPECT_EQ(untranslated, "") << "These texts have no finished English translation. Run "
                                   "`cmake --build build --target update_translations`, then "
                                   "translate them in res/translations/tessary2d_en.ts:\n"
                                << untranslated;
    EXPECT_EQ(mismatched, "") << "These translations lose a placeholder or a line:\n" << mismatched;
}

// The companion's table, generated at build time from the same file, holds each finished
// translation of the file and nothing else, and gives for every text what the editor's compiled
// translation gives.
TEST(Translation, TheCompanionsTableIsTheEditorsTranslation) {
    QString error;
    const auto file = TranslationFile::Read(
        QStringLiteral(TESSARY_SOURCE_DIR "/res/translations/tessary2d_en.ts"), error);
    ASSERT_TRUE(file.has_value()) << error.toStdString();
    std::vector<std::tuple<std::string, std::string, std::string>> finished;
    for (const TranslationFile::Message& message : *file) {
        // Unfinished messages are left out of the expected list, so one that reached the
        // companion's table makes the comparison below fail.
        if (message.finished)
            finished.emplace_back(message.context, message.source, message.translation);
    }
    std::vector<std::tuple<std::string, std::string, std::string>> table;
    for (const EnglishTranslation::Message& message : EnglishTranslation::Messages()) {
        table.emplace_back(message.context, message.source, message.translation);
    }
    // Vectors compare element by element, so the table must also keep the order of the file.
    // Tuples are used because the two sides have different message types.
    EXPECT_EQ(table, finished);

    QTranslator english;
    ASSERT_TRUE(english.load(QString::fromLatin1(ProgramLanguage::kEnglishFile)));
    for (const ProgramTextCatalogue::Entry& text : ProgramTextCatalogue::Entries()) {
        const QString editors = english.translate(text.context.c_str(), text.source.c_str());
        const auto companions = EnglishTranslation::Find(text.context, text.source);
        // Presence is compared first, because in the next check a missing text and an empty one
        // both turn into "".
        EXPECT_EQ(companions.has_value(), !editors.isNull()) << text.where;
        EXPECT_EQ(std::string(companions.value_or("")), editors.toStdString()) << text.where;
    }
    // The loop asks only about catalogue texts; this asks for one that must not be found, in a
    // real context.
    EXPECT_FALSE(EnglishTranslation::Find(StringTable::kTranslationContext, "没有这个文字"));
}

class LanguageTest : public AppTest {
protected:
    // Relies on the action having its menu as parent. With another kind of parent the cast gives
    // null, and the callers use the result without a test.
    QMenu* MenuOf(unsigned id) { return qobject_cast<QMenu*>(Frame()->MenuAction(id)->parent()); }

    std::vector<QString> MenuBarTexts() {
        std::vector<QString> texts;
        for (QAction* popup : Frame()->menuBar()->actions()) texts.push_back(popup->text());
        return texts;
    }

    // Emits the signal that pointing at the item would cause, so the menu need not be open. The
    // prompt is read straight afterwards, so it has to be set during the emit.
    QString HoveredPrompt(unsigned id) {
        QMenu* menu = MenuOf(id);
        emit menu->hovered(Frame()->MenuAction(id));
        return Frame()->StatusBar().MessageText();
    }

    // popup() emits aboutToShow and returns at once, unlike exec(), so a check mark that is set as
    // the menu opens is up to date when it is read.
    bool Checked(unsigned id) {
        QMenu* menu = MenuOf(id);
        menu->popup(QPoint(0, 0));
        menu->hide();
        return Frame()->MenuAction(id)->isChecked();
    }
};

class EnglishChosen : public LanguageTest {
protected:
    // Stored before SetUp runs, because the language is applied at the program's start and a later
    // change would not show.
    EnglishChosen() { ProgramSettings().setValue(SettingsKey(), QStringLiteral("en")); }
};

// With no choice the texts stay Chinese, even where the locale says English.
class NothingChosen : public LanguageTest {
protected:
    NothingChosen() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    ~NothingChosen() override { QLocale::setDefault(QLocale::system()); }
};

}  // namespace

TEST_F(EnglishChosen, MenusPromptsTooltipsCaptionDialogsAndMessagesAreEnglish) {
    EXPECT_EQ(MenuBarTexts(), (std::vector<QString>{"&File", "&Edit", "&View", "&Help"}));
    // In a menu text, the part after the tab is the shortcut column.
    EXPECT_EQ(Frame()->MenuAction(ID_FILE_SAVE)->text(), "&Save\tCtrl+S");
    EXPECT_EQ(Frame()->MenuAction(ID_EDIT_UNDO)->text(), "&Undo\tCtrl+Z");
    EXPECT_EQ(Frame()->MenuAction(ID_OPEN_TILESET)->text(), "Open &Tileset...");
    EXPECT_EQ(Frame()->MenuAction(ID_TOOL_CLICK)->text(), "&Click Paint");
    EXPECT_EQ(Frame()->MenuAction(ID_TOOL_REGION_FILL)->text(), "Region &Fill\tF");
    EXPECT_EQ(Frame()->EditToolBar().ButtonAction(ID_TOOL_BRUSH)->toolTip(), "Brush");
    // Each language is named in its own language, whichever is shown.
    EXPECT_EQ(Frame()->MenuAction(ID_LANGUAGE_CHINESE)->text(), "中文(简体)");
    EXPECT_EQ(Frame()->MenuAction(ID_LANGUAGE_ENGLISH)->text(), "English");
    EXPECT_EQ(MenuOf(ID_LANGUAGE_ENGLISH)->title(), "&Language / 语言");

    EXPECT_EQ(HoveredPrompt(ID_FILE_OPEN), "Open an existing document");
    // The tooltip is the second field of the command's text and the prompt above is the first, so
    // together these show that a translation is split like its source.
    EXPECT_EQ(Frame()->ToolBar().ButtonAction(ID_FILE_SAVE)->toolTip(), "Save");
    // The framework's "Untitled" stays English beside the program's own name.
    EXPECT_EQ(Frame()->windowTitle(), "Untitled - Tessary2D Map Editor");

    CMapSettingDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Map Settings");
    bool okShown = false;
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        okShown = okShown || button->text() == "OK";
    }
    EXPECT_TRUE(okShown);

    // The pattern is translated, then its numbers filled in.
    EXPECT_EQ(MessageText::TileSizeRefused(64, 32, 0, 16),
              "The tile width and height must be at least 1 pixel, and the width cannot exceed "
              "the width of the tileset image (the image is 64 × 32 pixels).\n"
              "The current setting is 0 × 16 pixels.");
    EXPECT_EQ(MessageText::RefusedEnterAgain("why"), "why\nPlease enter the values again.");
    EXPECT_EQ(MessageText::AskOverwriteChangedMap("/maps/a.map"),
              "The map file “/maps/a.map” has been changed by another program since it was "
              "opened or last saved.\nDo you want to overwrite it with the map here?");
    // With true, the question also warns about the unsaved changes.
    EXPECT_EQ(MessageText::AskReloadChangedMap("/maps/a.map", true),
              "The map file “/maps/a.map” has been changed by another program.\n"
              "Do you want to reload it? The unsaved changes here will be lost.");
    EXPECT_TRUE(Checked(ID_LANGUAGE_ENGLISH));
    EXPECT_FALSE(Checked(ID_LANGUAGE_CHINESE));
}

TEST_F(EnglishChosen, TheChineseTablesAndTheSettingsNamesStayAsTheyAre) {
    // The translation is a step of showing: the tables and the names files are kept under
    // do not change.
    EXPECT_EQ(TextOf(AFX_IDS_APP_TITLE), "Tessary2D地图编辑器");
    EXPECT_EQ(QCoreApplication::applicationName(), "Tessary2D地图编辑器");
    ShutDown();
    // rfind with position 0 tests for a prefix: it gives 0 only if the message starts with "地图元".
    // The same call gave English while the program ran.
    EXPECT_EQ(MessageText::TileSizeRefused(64, 32, 0, 16).rfind("地图元", 0), 0u)
        << "the translation ends with the program";
}

TEST_F(NothingChosen, TextsStayChineseWhateverTheLocale) {
    EXPECT_EQ(MenuBarTexts(),
              (std::vector<QString>{"文件(&F)", "编辑(&E)", "视图(&V)", "帮助(&H)"}));
    EXPECT_EQ(Frame()->MenuAction(ID_FILE_SAVE)->text(), "保存\tCtrl+S(&S)");
    EXPECT_EQ(HoveredPrompt(ID_FILE_OPEN), QPromptOf(ID_FILE_OPEN));
    EXPECT_EQ(Frame()->windowTitle(), "Untitled - Tessary2D地图编辑器");
    CMapSettingDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "地图设置");
    EXPECT_TRUE(Checked(ID_LANGUAGE_CHINESE));
    EXPECT_FALSE(Checked(ID_LANGUAGE_ENGLISH));
}

// The choice is written at once and applied at the next start; the user is told so in the
// chosen language. Choosing what is already chosen says nothing.
TEST_F(NothingChosen, AChoiceIsRememberedAndAnnouncedInTheChosenLanguage) {
    ASSERT_TRUE(Command(ID_LANGUAGE_ENGLISH));
    // An ASSERT, because the next check reads the first message.
    ASSERT_EQ(m_user.m_messages.size(), 1u);
    // The run is still in Chinese, so this text has to come from the language chosen and not from
    // the one shown.
    EXPECT_EQ(m_user.m_messages[0].text,
              "The program will show the chosen language the next time it starts.");
    EXPECT_EQ(ProgramSettings().value(SettingsKey()).toString(), "en");
    // The check mark follows the stored choice, while the menu texts keep the language of this
    // run.
    EXPECT_TRUE(Checked(ID_LANGUAGE_ENGLISH));
    EXPECT_FALSE(Checked(ID_LANGUAGE_CHINESE));
    // This run keeps its language.
    EXPECT_EQ(Frame()->MenuAction(ID_FILE_SAVE)->text(), "保存\tCtrl+S(&S)");

    // The stored choice is already "en", so the message count stays at 1.
    ASSERT_TRUE(Command(ID_LANGUAGE_ENGLISH));
    EXPECT_EQ(m_user.m_messages.size(), 1u);

    // Back to the language shown: nothing to wait for, so nothing is said.
    ASSERT_TRUE(Command(ID_LANGUAGE_CHINESE));
    EXPECT_EQ(m_user.m_messages.size(), 1u);
    EXPECT_EQ(ProgramSettings().value(SettingsKey()).toString(), "zh_CN");
}

// Adds nothing to its base; it gives the test below a suite name of its own.
class EnglishShown : public EnglishChosen {};

TEST_F(EnglishShown, ChoosingChineseIsAnnouncedInChinese) {
    ASSERT_TRUE(Command(ID_LANGUAGE_CHINESE));
    ASSERT_EQ(m_user.m_messages.size(), 1u);
    // The reverse case: the window is in English and the message must be the Chinese text as the
    // table holds it.
    EXPECT_EQ(m_user.m_messages[0].text, TextOf(IDS_LANGUAGE_NEXT_START));
    EXPECT_EQ(ProgramSettings().value(SettingsKey()).toString(), "zh_CN");
}

// The generator's merge keeps every translation made, leaves new texts unfinished and drops
// texts gone from the tables; a file it cannot read is refused and left as it is.
TEST(TranslationFileTest, MergeKeepsTranslationsAndADamagedFileIsRefused) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("t.ts"));
    // One message for each outcome: a finished one to keep, an unfinished draft to keep as
    // unfinished, and one whose source is missing from the texts below.
    const std::vector<TranslationFile::Message> before = {
        {"Menu", "文件(&F)", "&File", true, ""},
        {"Menu", "编辑(&E)", "&Edit?", false, ""},
        {"Menu", "已删除的文字", "Gone", true, ""},
    };
    QString error;
    ASSERT_TRUE(TranslationFile::Write(path, before, error)) << error.toStdString();
    const auto read = TranslationFile::Read(path, error);
    ASSERT_TRUE(read.has_value()) << error.toStdString();
    // "确定" is new here and "已删除的文字" is gone, so three texts go in and three messages must come
    // out.
    const std::vector<ProgramTextCatalogue::Entry> texts = {
        {"Menu", "文件(&F)", "menu"}, {"Menu", "编辑(&E)", "menu"}, {"Dialog", "确定", "dialog"}};
    const std::vector<TranslationFile::Message> merged = TranslationFile::Merge(texts, *read);
    // Guards the indexing below. The merged messages follow the order of the texts, with the new
    // one last.
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0].translation, "&File");
    EXPECT_TRUE(merged[0].finished);
    // The draft survives although it is unfinished, so a merge does not throw away work in
    // progress.
    EXPECT_EQ(merged[1].translation, "&Edit?");
    EXPECT_FALSE(merged[1].finished);
    EXPECT_EQ(merged[2].source, "确定");
    EXPECT_FALSE(merged[2].finished);

    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Overwrites the good file with one that breaks off inside a source element, so it is not
    // well-formed XML.
    damaged.write("<TS><context><name>Menu</name><message><source>x");
    damaged.close();
    EXPECT_FALSE(TranslationFile::Read(path, error).has_value());
    // The refusal must come with a reason for the caller to show.
    EXPECT_FALSE(error.isEmpty());
}
