/*
 * Runs a message pane and a row of smaller panes that are found by id. The labels themselves hold
 * what is shown: the message text is compared with the idle text to tell whether a prompt is up,
 * and an indicator is lit or put out by writing or clearing its label. Text panes share the
 * indicators' list; picture panes have their own, which also keeps the unscaled picture. All the
 * labels are children of the bar, which owns them.
 */
#include "CStatusBar.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

#include <algorithm>

#include "CLockKeyState.h"
#include "FrameworkIds.h"

CStatusBar::CStatusBar(QWidget* parent) : QStatusBar(parent), m_messagePane(new QLabel(this)) {
    setSizeGripEnabled(true);
    m_messagePane->setTextFormat(Qt::PlainText);
    m_messagePane->setMinimumWidth(0);
    addWidget(m_messagePane, 1);
}

bool CStatusBar::SetIndicators(const std::vector<Indicator>& indicators) {
    // Every text is checked before the old panes are deleted, so a refused call leaves the bar as
    // it was.
    for (const Indicator& indicator : indicators) {
        if (indicator.text.isEmpty()) return false;
    }
    // This also removes the panes made by AddTextPane, which are in the same list, so text panes
    // have to be added after the indicators. Picture panes stay.
    for (Pane& pane : m_panes) delete pane.label;
    m_panes.clear();
    for (const Indicator& indicator : indicators) {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // Sized for its text, so that lighting it does not move its neighbours.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(indicator.text) + 8);
        addPermanentWidget(label);
        m_panes.push_back({indicator.id, indicator.text, label});
    }
    return true;
}

void CStatusBar::AddTextPane(unsigned id, const QString& widthSample) {
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widthSample) + 8);
    addPermanentWidget(label);
    // The stored text is empty because SetPaneText writes straight to the label; SetIndicatorLit
    // on this id would blank the pane, lit or not.
    m_panes.push_back({id, QString(), label});
}

// Set on every idle moment: an unchanged text is not set again, so nothing is repainted.
void CStatusBar::SetPaneText(unsigned id, const QString& text) {
    for (Pane& pane : m_panes) {
        if (pane.id == id && pane.label->text() != text) pane.label->setText(text);
    }
}

void CStatusBar::SetIdleText(const QString& text) {
    // Compared before m_idleText changes, since afterwards the old idle text would look like a
    // prompt and stay. A real prompt is left alone, and the new idle text appears at the next
    // ShowIdleText.
    const bool showingIdle = m_messagePane->text() == m_idleText;
    m_idleText = text;
    if (showingIdle) ShowIdleText();
}

void CStatusBar::SetMessageText(const QString& text) { m_messagePane->setText(text); }

void CStatusBar::ShowIdleText() { m_messagePane->setText(m_idleText); }

QString CStatusBar::MessageText() const { return m_messagePane->text(); }

void CStatusBar::SetIndicatorLit(unsigned id, bool lit) {
    // The loop does not stop at a match, so panes sharing an id change together, while
    // IndicatorText reads the first of them.
    for (Pane& pane : m_panes) {
        if (pane.id == id) pane.label->setText(lit ? pane.text : QString());
    }
}

void CStatusBar::UpdateLockKeys(const CLockKeyState& state) {
    SetIndicatorLit(ID_INDICATOR_CAPS, state.m_capsLock);
    SetIndicatorLit(ID_INDICATOR_NUM, state.m_numLock);
    SetIndicatorLit(ID_INDICATOR_SCRL, state.m_scrollLock);
}

QString CStatusBar::IndicatorText(unsigned id) const {
    for (const Pane& pane : m_panes) {
        if (pane.id == id) return pane.label->text();
    }
    return {};
}

void CStatusBar::AddPicturePane(unsigned id) {
    auto* pane = new QFrame(this);
    pane->setFrameShape(QFrame::Panel);
    pane->setFrameShadow(QFrame::Sunken);
    auto* row = new QHBoxLayout(pane);
    row->setContentsMargins(3, 0, 3, 0);
    row->setSpacing(4);
    auto* picture = new QLabel(pane);
    auto* text = new QLabel(pane);
    text->setTextFormat(Qt::PlainText);
    picture->hide();
    row->addWidget(picture);
    row->addWidget(text);
    addPermanentWidget(pane);
    m_picturePanes.push_back({id, picture, text, QImage()});
}

void CStatusBar::SetPicturePane(unsigned id, const QString& text, const QImage& picture) {
    for (PicturePane& pane : m_picturePanes) {
        if (pane.id != id) continue;
        if (pane.text->text() != text) pane.text->setText(text);
        if (picture == pane.source) return;
        // The original is kept because the label holds a scaled copy, which could not be compared
        // with the next picture passed in.
        pane.source = picture;
        pane.picture->setVisible(!picture.isNull());
        if (picture.isNull()) {
            pane.picture->clear();
            return;
        }
        const int height = std::max(1, pane.text->fontMetrics().height());
        // The picture is fitted into a box four times as wide as it is high. At a text height of
        // 16 that is 64 by 16: a 32 by 32 picture becomes 16 by 16, while a 200 by 20 one is
        // limited by the width and ends up lower than the text.
        pane.picture->setPixmap(QPixmap::fromImage(
            picture.scaled(height * 4, height, Qt::KeepAspectRatio, Qt::FastTransformation)));
    }
}

// The pointer leads into the vector, so it must not be kept across AddPicturePane, which may move
// the elements.
const CStatusBar::PicturePane* CStatusBar::FindPicturePane(unsigned id) const {
    for (const PicturePane& pane : m_picturePanes) {
        if (pane.id == id) return &pane;
    }
    return nullptr;
}

QString CStatusBar::PicturePaneText(unsigned id) const {
    const PicturePane* pane = FindPicturePane(id);
    return pane != nullptr ? pane->text->text() : QString();
}

QImage CStatusBar::PicturePaneImage(unsigned id) const {
    const PicturePane* pane = FindPicturePane(id);
    if (pane == nullptr || pane->source.isNull()) return QImage();
    return pane->picture->pixmap().toImage();
}
