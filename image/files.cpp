#include "image/files.h"

#include <fstream>
#include <stdexcept>

std::vector<uint8_t> read_file(const std::filesystem::path& path) {
    if (std::filesystem::is_directory(path)) {
        throw std::runtime_error(path.string() + " is a folder; name the file itself");
    }
    if (!std::filesystem::is_regular_file(path)) {
        throw std::runtime_error("there is no file " + path.string());
    }
    std::vector<uint8_t> bytes(std::filesystem::file_size(path));
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes))) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return bytes;
}

void write_file(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::ofstream file(path, std::ios::binary);
    if (!file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes)).flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}
