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

namespace {

// A bad use of the editor's own options is told on standard error, as a usage error; true when
// it was.
bool ToldOptionError(const std::vector<std::string>& args, EditorOptions::QtOptions qtOptions) {
    const EditorOptions options = EditorOptions::Parse(args, qtOptions);
    if (options.Error().empty()) return false;
    std::cerr << MessageText::Format(MessageText::Shown(IDS_EDITOR_OPTION_ERROR), {options.Error()})
              << std::endl;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Before QApplication, which needs a display.
    if (const std::optional<std::string> answer =
            StandardOptions::Answer(std::vector<std::string>(argv + 1, argv + argc))) {
        std::cout << *answer << std::flush;
        return std::cout ? 0 : 1;
    }
    // A bad value ends the program before anything needs a display.
    if (ToldOptionError(std::vector<std::string>(argv + 1, argv + argc),
                        EditorOptions::QtOptions::StillIn)) {
        return 2;
    }
    QApplication application(argc, argv);
    // Qt has taken its own options out of argv by now; what is left is read whole, still
    // before any window.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (ToldOptionError(args, EditorOptions::QtOptions::TakenOut)) return 2;
    theApp.SetCommandLine(args);
    if (theApp.InitInstance()) QApplication::exec();
    return theApp.ExitInstance();
}
