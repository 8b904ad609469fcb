#include "ImageFile.h"

#include <sys/stat.h>

#include <fstream>
#include <new>

namespace {

// The editor's limit on a tileset's file: a tileset larger than this would only fill the memory.
constexpr uint64_t kMaxFileSize = uint64_t{1} << 30;

}  // namespace

std::string ReadImageFile(const std::string& path, std::vector<uint8_t>& bytes) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return "the file cannot be found";
    if (!S_ISREG(status.st_mode)) return "not a regular file";
    if (static_cast<uint64_t>(status.st_size) > kMaxFileSize) return "the file is too large";
    std::ifstream in(path, std::ios::binary);
    try {
        bytes.assign(static_cast<std::size_t>(status.st_size), 0);
    } catch (const std::bad_alloc&) {
        return "not enough memory for the file";
    }
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()),
                        static_cast<std::streamsize>(bytes.size()))) {
        return "the file cannot be read";
    }
    return {};
}
