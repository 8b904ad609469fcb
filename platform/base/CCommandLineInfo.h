#pragma once

#include <optional>
#include <string>

// What the command line asks the program to do at start-up, filled in one argument at a time.
class CCommandLineInfo {
public:
    enum ShellCommand {
        FileNew,        // no file named: start with a new document
        FileOpen,       // a file named: open it through the framework's open path
        FilePrint,      // "p": print the named file
        FilePrintTo,    // "pt": print the named file on the printer named after it
        FileDDE,        // "dde": a shell request
        AppRegister,    // "Register", "Regserver"
        AppUnregister,  // "Unregister", "Unregserver"
    };

    virtual ~CCommandLineInfo() = default;

    // One argument; a flag comes without its "-" or "/". Flags are case-insensitive, unknown
    // ones are ignored; isLast is set on the final argument.
    virtual void ParseParam(const std::string& param, bool isFlag, bool isLast);

    // The flag name when arg is a flag: anything after "-", but after "/" only a flag this class
    // knows, because on this system "/" also begins every absolute path.
    static std::optional<std::string> FlagName(const std::string& arg);

    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;
    std::string m_strPrinterName;
    std::string m_strDriverName;
    std::string m_strPortName;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;

private:
    void ParseFlag(const std::string& flag);
    void ParseNotFlag(const std::string& param);
    void ParseLast();
};
