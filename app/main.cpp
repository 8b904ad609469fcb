#include <QApplication>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "CTessaryApp.h"
#include "EditorOptions.h"
#include "MessageText.h"
#include "StandardOptions.h"
#include "resource.h"

// The one application object of the program.
CTessaryApp theApp;

int main(int argc, char** argv) {
    // Before QApplication, which needs a display.
    if (const std::optional<std::string> answer =
            StandardOptions::Answer(std::vector<std::string>(argv + 1, argv + argc))) {
        std::cout << *answer << std::flush;
        return std::cout ? 0 : 1;
    }
    // A bad value of the editor's own options ends the program before any window, as a usage
    // error.
    const EditorOptions options =
        EditorOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.Error().empty()) {
        std::cerr << MessageText::Format(MessageText::Shown(IDS_EDITOR_OPTION_ERROR),
                                         {options.Error()})
                  << std::endl;
        return 2;
    }
    QApplication application(argc, argv);
    // Qt has taken its own options out of argv by now.
    theApp.SetCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (theApp.InitInstance()) QApplication::exec();
    return theApp.ExitInstance();
}
