#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A subcommand's arguments: options ("--name" or "--name VALUE" / "--name=VALUE") anywhere,
// the rest positional; "--" ends the options, and "-" alone is positional (standard input or
// output).
class CommandLine {
public:
    struct Options {
        std::set<std::string> flags;   // options without a value, such as "--force"
        std::set<std::string> valued;  // options that take one, such as "--layer"
    };

    // Nothing, or the usage error to report.
    std::optional<std::string> Parse(const std::vector<std::string>& args, const Options& accepted);

    bool Has(const std::string& option) const { return m_options.count(option) != 0; }
    // The option's value; empty when it was not given.
    std::string Value(const std::string& option) const;
    const std::vector<std::string>& Positional() const { return m_positional; }

private:
    std::map<std::string, std::string> m_options;
    std::vector<std::string> m_positional;
};
