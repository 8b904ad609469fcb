#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

// Sends the per-user state folder ($XDG_STATE_HOME), where unsaved maps are kept aside, to a
// fresh folder, so that tests neither offer each other's maps nor leave any behind.
class ScopedStateFolder {
public:
    ScopedStateFolder()
        : m_hadPrevious(qEnvironmentVariableIsSet("XDG_STATE_HOME")),
          m_previous(qgetenv("XDG_STATE_HOME")) {
        qputenv("XDG_STATE_HOME", m_folder.path().toLocal8Bit());
    }
    ~ScopedStateFolder() {
        if (m_hadPrevious) {
            qputenv("XDG_STATE_HOME", m_previous);
        } else {
            qunsetenv("XDG_STATE_HOME");
        }
    }
    ScopedStateFolder(const ScopedStateFolder&) = delete;
    ScopedStateFolder& operator=(const ScopedStateFolder&) = delete;

    QString Path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    bool m_hadPrevious;
    QByteArray m_previous;
};
