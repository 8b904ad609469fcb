#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppTestSupport.h"
#include "CDC.h"
#include "CDialog.h"
#include "CFileDialog.h"
#include "resource.h"

// Scripted users for the command tests: answers for the file dialogs, steps for the settings
// dialogs, and tileset images made on the fly.
namespace CommandTestSupport {

// Answers every file dialog from a queue while it lives, and notes what each dialog asked.
class ScriptedFileDialogs {
public:
    struct Request {
        QString title;
        QString filter;
        QString initialName;
        QString defExt;
        unsigned flags;
    };

    ScriptedFileDialogs() {
        m_previous = CFileDialog::SetResponder([this](const CFileDialog& dialog) {
            m_requests.push_back({dialog.GetTitle(), dialog.GetFilter(),
                                  dialog.GetInitialFileName(), dialog.GetDefExt(),
                                  dialog.GetFlags()});
            if (m_answers.empty()) {
                ADD_FAILURE() << "an unscripted file dialog: " << dialog.GetTitle().toStdString();
                return std::optional<QString>();
            }
            const Answer answer = m_answers.front();
            m_answers.pop_front();
            return answer.chosen ? std::optional<QString>(answer.path) : std::nullopt;
        });
    }
    ~ScriptedFileDialogs() { CFileDialog::SetResponder(std::move(m_previous)); }
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    void Choose(const QString& path) { m_answers.push_back({true, path}); }
    void Cancel() { m_answers.push_back({false, QString()}); }

    const std::vector<Request>& Requests() const { return m_requests; }
    bool AllAnswered() const { return m_answers.empty(); }

private:
    struct Answer {
        bool chosen;
        QString path;
    };

    CFileDialog::Responder m_previous;
    std::deque<Answer> m_answers;
    std::vector<Request> m_requests;
};

// Runs one step on each settings dialog as it is shown, in order; the same dialog shown again
// takes the next step. Notes each dialog's template id and what its fields showed.
class ScriptedSettings : public QObject {
public:
    using Step = std::function<void(CDialog*)>;
    struct Shown {
        unsigned templateId;
        std::map<unsigned, QString> fields;  // by control id
        std::map<unsigned, bool> radios;     // checked, by control id
    };

    ScriptedSettings() { qApp->installEventFilter(this); }
    ~ScriptedSettings() override { qApp->removeEventFilter(this); }

    void Then(Step step) { m_steps.push_back(std::move(step)); }
    // Types these texts into the fields and presses OK.
    void Confirm(std::map<unsigned, QString> texts = {}, unsigned radio = 0) {
        Then([texts, radio](CDialog* dialog) {
            for (const auto& [id, text] : texts) {
                qobject_cast<QLineEdit*>(dialog->GetDlgItem(static_cast<int>(id)))->setText(text);
            }
            if (radio != 0) {
                qobject_cast<QRadioButton*>(dialog->GetDlgItem(static_cast<int>(radio)))->click();
            }
            qobject_cast<QPushButton*>(dialog->GetDlgItem(IDOK))->click();
        });
    }
    void Cancel() {
        Then([](CDialog* dialog) {
            qobject_cast<QPushButton*>(dialog->GetDlgItem(IDCANCEL))->click();
        });
    }

    const std::vector<Shown>& Seen() const { return m_seen; }
    bool AllRun() const { return m_steps.empty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<CDialog*>(watched);
        if (dialog == nullptr || event->type() != QEvent::Show) return false;
        Note(dialog);
        Step step;
        if (m_steps.empty()) {
            ADD_FAILURE() << "an unscripted dialog: " << dialog->GetTemplate().caption;
            step = [](CDialog* d) { d->reject(); };
        } else {
            step = std::move(m_steps.front());
            m_steps.pop_front();
        }
        // Runs inside the dialog's own event loop, once it is up.
        QTimer::singleShot(0, dialog, [dialog, step] { step(dialog); });
        return false;
    }

private:
    void Note(CDialog* dialog) {
        Shown shown{dialog->GetTemplate().id, {}, {}};
        for (const auto& control : dialog->GetTemplate().controls) {
            QWidget* widget = dialog->GetDlgItem(control.id);
            if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
                shown.fields[static_cast<unsigned>(control.id)] = edit->text();
            } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
                shown.radios[static_cast<unsigned>(control.id)] = radio->isChecked();
            }
        }
        m_seen.push_back(std::move(shown));
    }

    std::deque<Step> m_steps;
    std::vector<Shown> m_seen;
};

// A tileset of width x height pixels whose every tile of tileSize has its own colour, saved as
// a BMP file in folder.
inline QString MakeTileset(const QTemporaryDir& folder, const QString& name, int width, int height,
                           int tileSize = 32) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int tile = (y / tileSize) * 16 + x / tileSize;
            image.setPixel(x, y, qRgb(40 + tile * 7 % 200, 255 - tile * 13 % 200, tile * 29 % 255));
        }
    }
    const QString path = folder.filePath(name);
    EXPECT_TRUE(image.save(path, "BMP")) << path.toStdString();
    return path;
}

inline QString WriteFile(const QTemporaryDir& folder, const QString& name,
                         const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The user goes to another window and comes back to this one, which becomes the active window
// again; then the events that follow its activation run.
inline void ComeBackTo(QWidget* window) {
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QApplication::processEvents();
    window->activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(window->isActiveWindow());
    // What the activation posted in turn.
    QCoreApplication::sendPostedEvents();
}

// The whole program with a scripted user, a folder for its files, and a way to start a map.
class CommandTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        m_tileset = MakeTileset(m_folder, QStringLiteral("tiles.bmp"), 320, 64);
    }

    // Every scripted answer was asked for, and nothing unscripted was asked.
    void TearDown() override {
        EXPECT_EQ(m_user.m_unscripted, 0) << "a question or save dialog nobody scripted";
        EXPECT_TRUE(m_user.m_answers.empty()) << "a scripted question was never asked";
        EXPECT_TRUE(m_files.AllAnswered()) << "a scripted file dialog was never shown";
        EXPECT_TRUE(m_dialogs.AllRun()) << "a scripted dialog was never shown";
        AppTest::TearDown();
    }

    // A new map of columns x rows cells of 32 x 32 tiles from the 320 x 64 tileset, not modified.
    void StartMap(uint32_t columns, uint32_t rows) {
        m_files.Choose(m_tileset);
        m_dialogs.Confirm(
            {{IDC_MAP_COLS, QString::number(columns)}, {IDC_MAP_ROWS, QString::number(rows)}});
        ASSERT_TRUE(Command(ID_OPEN_TILESET));
        ASSERT_TRUE(m_files.AllAnswered() && m_dialogs.AllRun());
        ASSERT_EQ(MapView()->Columns(), columns);
        ASSERT_EQ(MapView()->Rows(), rows);
        m_user.m_messages.clear();
    }

    // The cells row by row.
    std::vector<int32_t> Cells() const { return Doc()->Grid().ToVector(); }
    // The held-tile pane of the status bar, as the next idle moment shows it.
    QString HeldPaneText() {
        Frame()->OnIdleUpdateCmdUI();
        return Frame()->StatusBar().PicturePaneText(ID_INDICATOR_HELD_TILE);
    }
    QImage HeldPanePicture() {
        Frame()->OnIdleUpdateCmdUI();
        return Frame()->StatusBar().PicturePaneImage(ID_INDICATOR_HELD_TILE);
    }
    // The map view's pixels of width x height at 1:1, as it paints them over black.
    QImage PaintedMap(int width, int height) const {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::black);
        CDC dc(&image, QPoint(0, 0), image.rect());
        MapView()->OnPrepareDC(&dc);
        MapView()->OnDraw(&dc);
        return image;
    }
    std::vector<std::string> Messages() const { return m_user.MessageTexts(); }
    bool Said(const std::string& text, IUserDialogs::Icon icon) const {
        for (const auto& message : m_user.m_messages) {
            if (message.text == text && message.icon == icon) return true;
        }
        return false;
    }

    QTemporaryDir m_folder;
    QString m_tileset;
    ScriptedFileDialogs m_files;
    ScriptedSettings m_dialogs;
};

}  // namespace CommandTestSupport
