#include <QApplication>
#include <string>
#include <vector>

#include "CTessaryApp.h"

// The one application object of the program.
CTessaryApp theApp;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Qt has taken its own options out of argv by now.
    theApp.SetCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (theApp.InitInstance()) QApplication::exec();
    return theApp.ExitInstance();
}
