/*
 * Sorts arguments into options and positionals in one pass, against the names the caller accepts,
 * for the caller to look up afterwards.
 */
#include "CommandLine.h"

#include "MessageText.h"
#include "resource.h"

std::optional<std::string> CommandLine::Parse(const std::vector<std::string>& args,
                                              const Options& accepted) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            m_positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Without "=", substr keeps the whole argument. "--layer=a=b" splits at the first one,
        // into "--layer" and "a=b".
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        if (accepted.flags.count(name) != 0 && equals == std::string::npos) {
            // Creates an entry with an empty value, which is enough for Has.
            m_options[name];
        } else if (accepted.valued.count(name) != 0) {
            if (equals != std::string::npos) {
                m_options[name] = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                // The next argument becomes the value even if it starts with "-"; the increment
                // keeps the loop from reading it again.
                m_options[name] = args[++i];
            } else {
                return MessageText::CliWithArgument(IDS_CLI_MISSING_VALUE, name);
            }
        } else {
            return MessageText::CliWithArgument(IDS_CLI_UNKNOWN_OPTION, arg);
        }
    }
    return std::nullopt;
}

std::string CommandLine::Value(const std::string& option) const {
    const auto found = m_options.find(option);
    return found != m_options.end() ? found->second : std::string();
}
