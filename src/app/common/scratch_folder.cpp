/*
 * Makes a uniquely named temporary folder whose lifetime is tied to an owning object, and picks
 * between it and a given data folder.
 */
#include "app/common/scratch_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace App {

Platform::Result<std::unique_ptr<ScratchFolder>> ScratchFolder::make() {
    std::error_code ec;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
    if (ec) {
        return Platform::Error{"cannot find the temporary directory for a scratch data folder: " +
                               ec.message()};
    }
    std::string pattern = (temporary / "verkado-sim-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's, so it needs a modifiable buffer, and
    // `pattern` holds the real path afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        return Platform::Error{"cannot make a scratch data folder in " + temporary.string() + ": " +
                               std::strerror(errno)};
    }
    // The constructor is private, out of reach of std::make_unique, hence the plain new.
    return std::unique_ptr<ScratchFolder>(new ScratchFolder(pattern));
}

ScratchFolder::~ScratchFolder() {
    // A destructor must not throw, so a failed removal is ignored.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

Platform::Result<std::filesystem::path> runDataFolder(const std::string& given,
                                                      std::unique_ptr<ScratchFolder>& scratch) {
    if (!given.empty()) {
        return std::filesystem::path(given);
    }
    auto made = ScratchFolder::make();
    if (!made) {
        return made.error();
    }
    // The caller's pointer now owns the folder and must outlive its use; resetting it deletes the
    // folder while the returned path still names it.
    scratch = std::move(made.value());
    return scratch->path();
}

} // namespace App
