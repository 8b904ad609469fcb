/*
 * Maps section and entry pairs onto QSettings keys, so that a section is a settings group that can
 * be removed as a whole. Reads fall back to the caller's value, and writes go through the
 * QSettings object, which may save them later.
 */
#include "CQtProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

CQtProfile::CQtProfile(const QString& organization, const QString& application)
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, organization, application) {}

QString CQtProfile::Key(const std::string& section, const std::string& entry) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(entry);
}

std::string CQtProfile::GetProfileString(const std::string& section, const std::string& entry,
                                         const std::string& fallback) {
    const QVariant value = m_settings.value(Key(section, entry));
    // A stored empty string is valid and is returned as such; only a missing key gives the
    // fallback.
    return value.isValid() ? value.toString().toStdString() : fallback;
}

void CQtProfile::WriteProfileString(const std::string& section, const std::string& entry,
                                    const std::string& value) {
    m_settings.setValue(Key(section, entry), QString::fromStdString(value));
}

int CQtProfile::GetProfileInt(const std::string& section, const std::string& entry, int fallback) {
    bool ok = false;
    const int value = m_settings.value(Key(section, entry)).toInt(&ok);
    // Both a missing key and text that is no number, such as "abc", clear ok.
    return ok ? value : fallback;
}

void CQtProfile::WriteProfileInt(const std::string& section, const std::string& entry, int value) {
    m_settings.setValue(Key(section, entry), value);
}

void CQtProfile::RemoveSection(const std::string& section) {
    // An empty group name would make QSettings remove everything.
    if (section.empty()) return;
    m_settings.remove(QString::fromStdString(section));
}

void CQtProfile::RemoveAll() {
    m_settings.clear();
    // Syncing first leaves no pending change that could write the file again after its removal.
    m_settings.sync();
    const QFileInfo file(m_settings.fileName());
    QFile::remove(file.absoluteFilePath());
    // Only succeeds when no other application of the organisation left its settings there.
    QDir().rmdir(file.absolutePath());
}
