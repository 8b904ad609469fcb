#include "InstalledDataFolder.h"

#include <QCoreApplication>
#include <QDir>

// Set by the build from the install folders, e.g. "../share/tessary2d".
#ifndef TESSARY_DATA_FROM_BIN
#define TESSARY_DATA_FROM_BIN "../share/tessary2d"
#endif

QString InstalledDataFolder::Path() { return Below(QCoreApplication::applicationDirPath()); }

QString InstalledDataFolder::Below(const QString& executableFolder) {
    return QDir::cleanPath(executableFolder + QLatin1Char('/') +
                           QString::fromUtf8(TESSARY_DATA_FROM_BIN));
}
