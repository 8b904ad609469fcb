#pragma once

#include <QImage>
#include <QStatusBar>
#include <QString>
#include <vector>

class QLabel;
class CLockKeyState;

// The status bar: a stretching message pane (idle text, or the prompt of what the pointer
// rests on) followed by indicator panes that show their text only while their key is on.
class CStatusBar : public QStatusBar {
    Q_OBJECT

public:
    struct Indicator {
        unsigned id;
        QString text;  // shown while lit; empty means the indicator's string is missing
    };

    explicit CStatusBar(QWidget* parent = nullptr);

    // The panes after the message pane, in order. False, and nothing set, when a text is empty.
    bool SetIndicators(const std::vector<Indicator>& indicators);
    void SetIdleText(const QString& text);
    // A prompt replaces the idle text until ShowIdleText.
    void SetMessageText(const QString& text);
    void ShowIdleText();
    QString MessageText() const;

    // A pane after those there are whose text is set as it goes, as wide as widthSample.
    void AddTextPane(unsigned id, const QString& widthSample);
    void SetPaneText(unsigned id, const QString& text);

    void SetIndicatorLit(unsigned id, bool lit);
    // Lights the indicators whose lock key is on.
    void UpdateLockKeys(const CLockKeyState& state);
    // The text a pane shows now: an indicator's text while lit, empty otherwise; a text pane's
    // text; empty for an unknown id.
    QString IndicatorText(unsigned id) const;

    // A pane after those there are that shows a small picture before its text.
    void AddPicturePane(unsigned id);
    // The picture is drawn at the pane's text height, pixels kept square and crisp; a null
    // picture shows the text alone.
    void SetPicturePane(unsigned id, const QString& text, const QImage& picture);
    QString PicturePaneText(unsigned id) const;
    // What the pane's picture shows, at its shown size; null when it shows none.
    QImage PicturePaneImage(unsigned id) const;

private:
    struct Pane {
        unsigned id;
        QString text;
        QLabel* label;
    };

    struct PicturePane {
        unsigned id;
        QLabel* picture;
        QLabel* text;
        QImage source;
    };
    const PicturePane* FindPicturePane(unsigned id) const;

    QLabel* m_messagePane;
    std::vector<PicturePane> m_picturePanes;
    QString m_idleText;
    std::vector<Pane> m_panes;
};
