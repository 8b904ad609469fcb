#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

#include "CArchive.h"
#include "CDocument.h"
#include "FileError.h"
#include "FrameworkStrings.h"

namespace {

// The file a document is read from, closed when it goes out of scope.
class OpenedFile {
public:
    // Without waiting: a named pipe would otherwise block the open until some writer comes.
    explicit OpenedFile(const std::string& path) {
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (m_fd < 0) {
            m_error = errno;
            return;
        }
        struct stat status {};
        if (::fstat(m_fd, &status) != 0) {
            m_error = errno;
        } else if (S_ISDIR(status.st_mode)) {
            m_error = EISDIR;
        } else if (!S_ISREG(status.st_mode)) {
            // Pipes and devices hold no document.
            m_error = EACCES;
        } else {
            m_size = status.st_size;
        }
    }
    ~OpenedFile() {
        if (m_fd >= 0) ::close(m_fd);
    }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    int Error() const { return m_error; }
    bool IsEmpty() const { return m_size == 0; }

private:
    int m_fd = -1;
    int m_error = 0;
    off_t m_size = 0;
};

// A loading archive's stream: the document reads, so a write is a mistake and fails.
class NoWriteStream : public IArchiveStream {
public:
    int Write(const char*, std::size_t) override { return EBADF; }
};

}  // namespace

bool CDocument::OnOpenDocument(const std::string& pathName) {
    OpenedFile file(pathName);
    if (file.Error() != 0) {
        ReportError(FileErrorMessage(FileOperation::Open, file.Error(), pathName));
        return false;
    }
    DeleteContents();
    // Modified while the contents are half read; a failed read leaves it set.
    SetModifiedFlag(true);
    if (!file.IsEmpty()) {
        try {
            NoWriteStream stream;
            CArchive ar(stream, CArchive::load);
            Serialize(ar);
        } catch (const std::exception&) {
            DeleteContents();
            ReportError(std::string(FrameworkStrings::kFailedToOpenDoc));
            return false;
        }
    }
    SetModifiedFlag(false);
    return true;
}
