/*
 * Runs the real build script for a test, in a temporary folder that lasts as long as its
 * `ImageFolder`. `input` writes a file and returns the assignment for it, `try_build` passes such
 * assignments to the script and returns its status and log, and `build` goes on to read the two
 * results or throws.
 */
#include "tests/image/image_folder.h"

#include <cstdlib>
#include <stdexcept>

namespace {

std::filesystem::path make_folder() {
    // With a space in its name, to catch a path that a script leaves unquoted.
    std::string name = std::filesystem::temp_directory_path() / "brimmet test XXXXXX";
    if (mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error("cannot make " + name);
    }
    return name;
}

std::string for_shell(const std::filesystem::path& path) {
    // The blanks let pieces be joined without further care. The quotes hold only for a path that
    // has no single quote in it.
    return " '" + path.string() + "' ";
}

} // namespace

std::string assignment(const std::string& variable, const std::filesystem::path& path) {
    return for_shell(variable + "=" + path.string());
}

ImageFolder::ImageFolder() : path(make_folder()) {}

ImageFolder::~ImageFolder() {
    std::error_code ignored;
    // An exception must not leave a destructor, so a failed removal is passed over.
    std::filesystem::remove_all(path, ignored);
}

std::string ImageFolder::input(const std::string& variable, const Bytes& bytes) const {
    write_file(path / variable, bytes);
    return assignment(variable, path / variable);
}

ImageFolder::Result ImageFolder::try_build(const std::string& variables) const {
    // The assignments go to `env`, because the shell would take a quoted one for a command name.
    // Inherited inputs are dropped, and as OUT comes first, a later OUT in `variables` replaces
    // it.
    const std::string command = "env -u KERNEL -u STREAM" + assignment("OUT", out) + variables +
                                for_shell(SOURCE_FOLDER "/image/make-image.sh") +
                                for_shell(BUILD_FOLDER) + ">" + for_shell(path / "log") + "2>&1";
    const int status = std::system(command.c_str());
    const Bytes log = read_file(path / "log");
    return {status, {log.begin(), log.end()}};
}

Image ImageFolder::build(const std::string& variables) const {
    const Result result = try_build(variables);
    if (result.status != 0) {
        throw std::runtime_error(result.messages);
    }
    return {read_file(out / "loader.bin"), read_file(out / "loader.elf")};
}

Image image_of_stream(const Bytes& stream) {
    const ImageFolder folder;
    // Both files are in memory before `folder` is destroyed and removes them.
    return folder.build(folder.input("STREAM", stream));
}
