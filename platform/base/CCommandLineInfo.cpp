/*
 * Sorts command-line arguments, one per call, into a shell command, two run-mode flags and the
 * file and printer names. FlagName tells a flag from a plain argument, and ParseParam stores what
 * each one means. Results build up in the public fields, so order matters: the printer, driver and
 * port names are kept only when "pt" came before them, while the file name may stand on either
 * side of it.
 */
#include "CCommandLineInfo.h"

#include <strings.h>

#include <array>

namespace {

bool SameFlag(const std::string& flag, const char* name) {
    return ::strcasecmp(flag.c_str(), name) == 0;
}

bool IsKnownFlag(const std::string& flag) {
    static constexpr std::array kFlags = {"p",         "pt",         "dde",
                                          "Embedding", "Automation", "Register",
                                          "Regserver", "Unregister", "Unregserver"};
    for (const char* name : kFlags) {
        if (SameFlag(flag, name)) return true;
    }
    return false;
}

}  // namespace

// "-p" and "/p" both give "p", while "/home/a.txt" gives nothing and so counts as a file name. A
// lone "-" gives an empty flag name, which ParseFlag ignores.
std::optional<std::string> CCommandLineInfo::FlagName(const std::string& arg) {
    if (arg.empty()) return std::nullopt;
    if (arg[0] == '-') return arg.substr(1);
    if (arg[0] == '/' && IsKnownFlag(arg.substr(1))) return arg.substr(1);
    return std::nullopt;
}

void CCommandLineInfo::ParseParam(const std::string& param, bool isFlag, bool isLast) {
    if (isFlag) {
        ParseFlag(param);
    } else {
        ParseNotFlag(param);
    }
    if (isLast) ParseLast();
}

void CCommandLineInfo::ParseFlag(const std::string& flag) {
    // Whole names are compared, and a later command flag replaces an earlier one.
    if (SameFlag(flag, "pt")) {
        m_nShellCommand = FilePrintTo;
    } else if (SameFlag(flag, "p")) {
        m_nShellCommand = FilePrint;
    } else if (SameFlag(flag, "dde")) {
        m_nShellCommand = FileDDE;
    } else if (SameFlag(flag, "Register") || SameFlag(flag, "Regserver")) {
        m_nShellCommand = AppRegister;
    } else if (SameFlag(flag, "Unregister") || SameFlag(flag, "Unregserver")) {
        m_nShellCommand = AppUnregister;
    } else if (SameFlag(flag, "Embedding")) {
        m_bRunEmbedded = true;
    } else if (SameFlag(flag, "Automation")) {
        m_bRunAutomated = true;
    }
}

// The first plain argument names the file; "pt" takes three more: printer, driver, port.
void CCommandLineInfo::ParseNotFlag(const std::string& param) {
    if (m_strFileName.empty()) {
        m_strFileName = param;
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.empty()) {
        m_strPrinterName = param;
    } else if (m_nShellCommand == FilePrintTo && m_strDriverName.empty()) {
        m_strDriverName = param;
    } else if (m_nShellCommand == FilePrintTo && m_strPortName.empty()) {
        m_strPortName = param;
    }
}

void CCommandLineInfo::ParseLast() {
    // Only an untouched FileNew turns into FileOpen, so "p" with a file name stays FilePrint.
    if (m_nShellCommand == FileNew && !m_strFileName.empty()) m_nShellCommand = FileOpen;
}
