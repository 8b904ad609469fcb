#include <exception>

#include "CArchive.h"
#include "CDocument.h"
#include "FileError.h"
#include "FrameworkStrings.h"
#include "RegularFile.h"

namespace {

// A loading archive's stream: the document reads, so a write is a mistake and fails.
class NoWriteStream : public IArchiveStream {
public:
    int Write(const char*, std::size_t) override { return EBADF; }
};

}  // namespace

bool CDocument::OnOpenDocument(const std::string& pathName) {
    const RegularFile file(pathName);
    if (file.Error() != 0) {
        ReportError(FileErrorMessage(FileOperation::Open, file.Error(), pathName));
        return false;
    }
    DeleteContents();
    // Modified while the contents are half read; a failed read leaves it set.
    SetModifiedFlag(true);
    if (file.Size() != 0) {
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
    RememberDiskFile(pathName, file.Identity());
    SetModifiedFlag(false);
    return true;
}
