#pragma once

#include <QString>

// Where an installed tree keeps the program's run-time data (the eraser cursor): found from
// the executable's own folder, so that a tree installed or unpacked under any prefix works.
class InstalledDataFolder {
public:
    // <folder of the executable>/<the data folder relative to the programs' folder>.
    static QString Path();
    // The same below a given folder of programs.
    static QString Below(const QString& executableFolder);
};
