/*
 * Runs a program as a child process and hands back its exit status and what it printed. The Start
 * that takes a plain input string only wraps it in a Setup and calls the other, which does the
 * work: it writes the input file, builds argv and the environment, enters folder, spawns, goes
 * back, waits and reads the output files. The current directory belongs to the whole process and
 * the stream files have fixed names, so runs must not overlap.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "FileSizeLimit.h"

extern char** environ;

namespace {

// The test's environment with its locale variables replaced by locale.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& locale) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // The whole name is compared, so "LANG=C" is dropped while "LANGUAGE=en" stays.
        const std::string name = variable.substr(0, variable.find('='));
        if (name != "LC_ALL" && name != "LC_MESSAGES" && name != "LANG") {
            variables.push_back(variable);
        }
    }
    variables.insert(variables.end(), locale.begin(), locale.end());
    return variables;
}

// The pointers lead into the strings' own buffers, so strings must outlive the result and stay
// unchanged; the closing null marks the end of the array for posix_spawnp.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// A file that can't be opened gives an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

ProgramRun ProgramRun::Start(const std::vector<std::string>& args, const std::string& folder,
                             const std::string& input) {
    Setup setup;
    setup.input = input;
    return Start(args, folder, setup);
}

// The streams go through files, so that neither side waits on a full pipe.
ProgramRun ProgramRun::Start(const std::vector<std::string>& args, const std::string& folder,
                             const Setup& setup) {
    const std::string inPath = folder + "/.run-in", outPath = folder + "/.run-out",
                      errPath = folder + "/.run-err";
    std::ofstream(inPath, std::ios::binary) << setup.input;
    const std::string& outTarget = setup.outputPath.empty() ? outPath : setup.outputPath;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child opens these paths after the chdir below, so a relative one would be looked up from
    // folder.
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outTarget.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // The launcher's words come first: launcher {"nice"} with args {"-v"} runs nice, the program,
    // -v.
    std::vector<std::string> all = setup.launcher;
    all.push_back(TESSARY_CLI_BIN);
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv = Pointers(all);
    std::vector<std::string> environment = EnvironmentWith(setup.locale);
    std::vector<char*> envp = Pointers(environment);
    // The program's relative paths are taken from the test's folder.
    const std::string here = [] {
        char buffer[4096];
        return std::string(::getcwd(buffer, sizeof buffer) ? buffer : ".");
    }();
    ProgramRun run;
    if (::chdir(folder.c_str()) != 0) return run;
    pid_t pid = 0;
    int spawned = 0;
    {
        // The test itself writes nothing while the limit holds.
        std::optional<FileSizeLimit> limit;
        if (setup.fileSizeLimit != 0) limit.emplace(setup.fileSizeLimit);
        spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    }
    posix_spawn_file_actions_destroy(&actions);
    if (::chdir(here.c_str()) != 0 || spawned != 0) return run;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    // An exit code of 3 gives 3; death by a signal gives -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (setup.outputPath.empty()) run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    ::unlink(inPath.c_str());
    ::unlink(outPath.c_str());
    ::unlink(errPath.c_str());
    return run;
}
