/*
 * Checks that settings written through one CQtProfile can be read by a later one built with the
 * same two names, and that removal takes away no more than it should. The fixture holds a
 * temporary settings folder and works out from its path the .conf file the profile should use.
 * Inner blocks end the first profile before its file is examined or a second profile reads it.
 */
#include "CQtProfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ScopedSettingsFolder.h"

namespace {

const QString kOrganization = QStringLiteral("应用程序向导生成的本地应用程序");
const QString kApplication = QStringLiteral("Tessary2D地图编辑器");

class QtProfile : public testing::Test {
protected:
    // The organisation names a folder and the application a file in it, so two programs of one
    // organisation share the folder but not the file.
    QString ExpectedFile() const {
        return m_settings.Path() + '/' + kOrganization + '/' + kApplication + ".conf";
    }
    ScopedSettingsFolder m_settings;
};

TEST_F(QtProfile, ValuesSurviveIntoTheNextRunUnderTheProgramsNames) {
    // The Chinese letters and the space must come back unchanged, as must the = and ; in File2,
    // which have a meaning of their own in INI-style files.
    const std::string path = "/home/用户/地图 1.txt";
    {
        CQtProfile profile(kOrganization, kApplication);
        EXPECT_EQ(profile.FileName(), ExpectedFile());
        profile.WriteProfileString("Recent File List", "File1", path);
        profile.WriteProfileString("Recent File List", "File2", "/tmp/b=c;d.txt");
        profile.WriteProfileInt("Settings", "PreviewPages", 2);
    }
    // Nothing called Flush, so the file shows that the values reach the disk by the time the
    // profile is destroyed.
    ASSERT_TRUE(QFileInfo::exists(ExpectedFile()));

    CQtProfile next(kOrganization, kApplication);
    EXPECT_EQ(next.GetProfileString("Recent File List", "File1"), path);
    EXPECT_EQ(next.GetProfileString("Recent File List", "File2"), "/tmp/b=c;d.txt");
    EXPECT_EQ(next.GetProfileString("Recent File List", "File3", "none"), "none");
    EXPECT_EQ(next.GetProfileInt("Settings", "PreviewPages", 0), 2);
    EXPECT_EQ(next.GetProfileInt("Settings", "Missing", 7), 7);
    next.WriteProfileString("Settings", "Word", "two");
    EXPECT_EQ(next.GetProfileInt("Settings", "Word", 9), 9) << "a value that is no number";

    next.RemoveSection("Recent File List");
    EXPECT_EQ(next.GetProfileString("Recent File List", "File1"), "");
    EXPECT_EQ(next.GetProfileInt("Settings", "PreviewPages", 0), 2) << "other sections stay";
    next.RemoveSection("");
    EXPECT_EQ(next.GetProfileInt("Settings", "PreviewPages", 0), 2);
}

TEST_F(QtProfile, RemoveAllDeletesTheFileAndTheEmptyOrganisationFolder) {
    {
        CQtProfile profile(kOrganization, kApplication);
        profile.WriteProfileInt("Settings", "PreviewPages", 1);
        // Puts the value on disk now; otherwise the test could pass without there ever being a
        // file to delete.
        profile.Flush();
        ASSERT_TRUE(QFileInfo::exists(ExpectedFile()));
        // The checks wait until the profile is destroyed, so a file written again at that moment
        // would be noticed.
        profile.RemoveAll();
    }
    EXPECT_FALSE(QFileInfo::exists(ExpectedFile()));
    EXPECT_FALSE(QFileInfo::exists(m_settings.Path() + '/' + kOrganization));
    EXPECT_EQ(CQtProfile(kOrganization, kApplication).GetProfileInt("Settings", "PreviewPages", 0),
              0);
}

TEST_F(QtProfile, RemoveAllKeepsAnotherApplicationsSettings) {
    CQtProfile other(kOrganization, QStringLiteral("另一个程序"));
    other.WriteProfileInt("Settings", "Kept", 1);
    // The other program's file must already lie in the shared folder when RemoveAll runs, or
    // keeping it would prove nothing.
    other.Flush();
    {
        CQtProfile profile(kOrganization, kApplication);
        profile.WriteProfileInt("Settings", "PreviewPages", 1);
        profile.Flush();
        profile.RemoveAll();
    }
    EXPECT_FALSE(QFileInfo::exists(ExpectedFile()));
    EXPECT_TRUE(QFileInfo::exists(other.FileName()));
    EXPECT_EQ(CQtProfile(kOrganization, QStringLiteral("另一个程序"))
                  .GetProfileInt("Settings", "Kept", 0),
              1);
}

}  // namespace
