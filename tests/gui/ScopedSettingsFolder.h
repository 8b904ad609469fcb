#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

// Sends the per-user settings of QSettings objects made in this scope to a fresh folder, so
// that tests neither read nor leave behind settings of their own or of Qt's dialogs.
class ScopedSettingsFolder {
public:
    ScopedSettingsFolder() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
    }
    ~ScopedSettingsFolder() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    ScopedSettingsFolder(const ScopedSettingsFolder&) = delete;
    ScopedSettingsFolder& operator=(const ScopedSettingsFolder&) = delete;

    QString Path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};
