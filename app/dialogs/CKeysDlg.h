#pragma once

#include <functional>

#include "CDialog.h"

class QTreeWidget;

// Every key and mouse gesture of the editor with what it does, in the interface's language:
// the window's keys, the map pane's keys, each tool's gestures under the tool's name, then the
// gestures that act whatever the tool. Read only; 确定 closes it. A key whose command nobody
// carries out is listed as doing nothing.
class CKeysDlg : public CDialog {
    Q_OBJECT

public:
    using CommandCheck = std::function<bool(unsigned command)>;

    // handled tells whether a command is carried out; without it every command is.
    explicit CKeysDlg(CommandCheck handled = {}, QWidget* parent = nullptr);

    QTreeWidget* List() const;

private:
    void AddHeading(const QString& text);
    void AddRow(const QString& keyOrGesture, const QString& meaning);
    void FillList();
    QString CommandMeaning(unsigned command) const;

    CommandCheck m_handled;
};
