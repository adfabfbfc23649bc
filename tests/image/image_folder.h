// A scratch folder in which a test runs the real image build.
#pragma once

#include "image/files.h"
#include "tests/lzma/symbol_encoder.h"

#include <string>

struct Image {
    Bytes raw; // loader.bin
    Bytes elf; // loader.elf
};

// VARIABLE=path, quoted for the build's command line.
std::string assignment(const std::string& variable, const std::filesystem::path& path);

class ImageFolder {
public:
    struct Result {
        int status;
        std::string messages;
    };

    ImageFolder();
    ImageFolder(const ImageFolder&) = delete;
    ImageFolder& operator=(const ImageFolder&) = delete;
    ~ImageFolder();

    // Writes an input file, and returns the assignment that names it to the build.
    [[nodiscard]] std::string input(const std::string& variable, const Bytes& bytes) const;

    [[nodiscard]] Result try_build(const std::string& variables) const;
    [[nodiscard]] Image build(const std::string& variables = "") const; // throws if refused

    const std::filesystem::path path;
    const std::filesystem::path out = path / "out";
};

Image image_of_stream(const Bytes& stream);
