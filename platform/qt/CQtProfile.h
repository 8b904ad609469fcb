/*
 * Implements the IProfile interface on one QSettings object that lives as long as the profile.
 * Reads and writes name a section and an entry, which are joined into a single settings key.
 */
#pragma once

#include <QSettings>
#include <QString>

#include "IProfile.h"

// The per-user settings in QSettings, under the organisation and application names the program
// gives.
class CQtProfile : public IProfile {
public:
    CQtProfile(const QString& organization, const QString& application);

    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& fallback = {}) override;
    void WriteProfileString(const std::string& section, const std::string& entry,
                            const std::string& value) override;
    // The fallback also answers for a stored value that does not convert to an integer.
    int GetProfileInt(const std::string& section, const std::string& entry, int fallback) override;
    void WriteProfileInt(const std::string& section, const std::string& entry, int value) override;
    void RemoveSection(const std::string& section) override;
    void RemoveAll() override;

    // Writes pending changes out now.
    void Flush() { m_settings.sync(); }
    QString FileName() const { return m_settings.fileName(); }

private:
    // Joined with a slash: "View" and "Zoom" give "View/Zoom".
    static QString Key(const std::string& section, const std::string& entry);

    QSettings m_settings;
};
