#include <QApplication>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "CTessaryApp.h"
#include "StandardOptions.h"

// The one application object of the program.
CTessaryApp theApp;

int main(int argc, char** argv) {
    // Before QApplication, which needs a display.
    if (const std::optional<std::string> answer =
            StandardOptions::Answer(std::vector<std::string>(argv + 1, argv + argc))) {
        std::cout << *answer << std::flush;
        return std::cout ? 0 : 1;
    }
    QApplication application(argc, argv);
    // Qt has taken its own options out of argv by now.
    theApp.SetCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (theApp.InitInstance()) QApplication::exec();
    return theApp.ExitInstance();
}
