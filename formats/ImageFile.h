#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bytes of an image file, read whole. Only a regular file is read (a pipe or a device would
// block the open or never end the read), and none larger than the editor reads for a tileset.
// Empty on success, else why not.
std::string ReadImageFile(const std::string& path, std::vector<uint8_t>& bytes);
