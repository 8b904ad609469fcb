/*
 * Decides whether a path can be read as a map file and loads whole files into memory. Refusal
 * looks at the path without opening it, and ReadAll repeats the essential test on the opened file,
 * since the path may lead elsewhere by then.
 */
#include "InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <iterator>
#include <new>

#include "Diagnostics.h"
#include "MessageText.h"
#include "resource.h"

std::optional<std::string> InputFile::Refusal(const std::string& path) {
    if (IsStandardInput(path)) return std::nullopt;
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (::stat(path.c_str(), &status) != 0) return Diagnostics::CauseText(errno);
    if (S_ISDIR(status.st_mode)) return MessageText::Shown(IDS_CLI_IS_FOLDER);
    if (!S_ISREG(status.st_mode)) return MessageText::Shown(IDS_CLI_NOT_REGULAR);
    if (::access(path.c_str(), R_OK) != 0) return Diagnostics::CauseText(errno);
    return std::nullopt;
}

std::optional<std::string> InputFile::ReadAll(const std::string& path, std::string& bytes) {
    if (auto refusal = Refusal(path)) return refusal;
    try {
        if (IsStandardInput(path)) {
            bytes.assign(std::istreambuf_iterator<char>(std::cin), {});
            return std::nullopt;
        }
        // O_NONBLOCK keeps open from waiting for a writer if the path has become a pipe since
        // Refusal looked at it. The fstat below then turns such a file away.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return Diagnostics::CauseText(errno);
        struct stat status {};
        int failure = ::fstat(fd, &status) != 0 ? errno : 0;
        if (failure == 0 && !S_ISREG(status.st_mode)) failure = EINVAL;
        if (failure == 0) bytes.resize(static_cast<std::size_t>(status.st_size));
        std::size_t done = 0;
        while (failure == 0 && done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
            // A signal can interrupt a read before any byte arrives; the same range is simply
            // asked for again.
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) failure = errno;
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        ::close(fd);
        // The buffer was sized from fstat. If the file shrank meanwhile, read returns 0 early, and
        // the unread tail of zero bytes is cut off here.
        bytes.resize(done);
        if (failure != 0) return Diagnostics::CauseText(failure);
    } catch (const std::bad_alloc&) {
        return MessageText::Shown(IDS_CLI_NO_MEMORY);
    }
    return std::nullopt;
}
