#include "platform/core/data_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace Platform {
namespace fs = std::filesystem;

namespace {
std::string describe(const fs::path& path, const std::string& what) {
    return path.string() + ": " + what;
}
} // namespace

fs::path DataFolder::defaultLocation() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return fs::path(xdg) / "verkado";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / "verkado";
    }
    return fs::current_path() / "verkado-data";
}

Result<fs::path> DataFolder::pathOf(std::string_view name) const {
    const fs::path relative(name);
    if (name.empty() || relative.is_absolute() || relative.has_parent_path() || name == "." || name == "..") {
        return Error{"'" + std::string(name) + "' is not a file name inside the data folder " +
                     root_.string()};
    }
    return root_ / relative;
}

bool DataFolder::exists(std::string_view name) const {
    auto path = pathOf(name);
    std::error_code ec;
    return path && fs::is_regular_file(path.value(), ec);
}

Result<std::string> DataFolder::read(std::string_view name) const {
    auto path = pathOf(name);
    if (!path) {
        return path.error();
    }
    return readFile(path.value());
}

Status DataFolder::writeAtomic(std::string_view name, std::string_view bytes) const {
    auto path = pathOf(name);
    if (!path) {
        return path.error();
    }
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (ec) {
        return Error{describe(root_, "cannot create the data folder: " + ec.message())};
    }
    return writeFileAtomic(path.value(), bytes);
}

Status DataFolder::copy(std::string_view from, std::string_view to) const {
    auto source = read(from);
    if (!source) {
        return source.error();
    }
    return writeAtomic(to, source.value());
}

Status DataFolder::remove(std::string_view name) const {
    auto path = pathOf(name);
    if (!path) {
        return path.error();
    }
    std::error_code ec;
    fs::remove(path.value(), ec);
    if (ec) {
        return Error{describe(path.value(), "cannot delete: " + ec.message())};
    }
    return std::nullopt;
}

Result<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Error{describe(path, "cannot open for reading")};
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        return Error{describe(path, "read failed")};
    }
    return bytes.str();
}

Status writeFileAtomic(const fs::path& path, std::string_view bytes) {
    const fs::path temporary = path.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Error{describe(temporary, std::string("cannot create: ") + std::strerror(errno))};
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const std::string reason = std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            return Error{describe(temporary, "write failed: " + reason)};
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(temporary.c_str());
        return Error{describe(temporary, "flush failed: " + reason)};
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(temporary.c_str());
        return Error{describe(path, "cannot replace: " + reason)};
    }
    return std::nullopt;
}

} // namespace Platform
