#include "platform/core/data_folder.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace fs = std::filesystem;

namespace {
// As many links as the kernel itself follows before it gives up (ELOOP).
constexpr int maxLinkHops = 40;

std::string describe(const fs::path& path, const std::string& what) {
    return path.string() + ": " + what;
}

std::string systemReason() {
    return std::strerror(errno);
}

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

// Why nothing may be written over path (or read from it as a stored file): it holds something other
// than a regular file. Nothing when it is a regular file, or when nothing is there.
std::optional<std::string> notARegularFile(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return "is " + kindOf(info.st_mode) + ", not a regular file; left as it is";
}

// The file a write to path lands in: path with the links of its last part followed, however many. The
// folders on the way may be links too; the temporary file is made beside the result, so it shares the
// real folder and the rename stays atomic.
Result<fs::path> followLinks(const fs::path& path) {
    fs::path target = path;
    for (int hop = 0; hop < maxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return target;
        }
        std::error_code ec;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) {
            return Error{describe(path, "cannot follow the link: " + ec.message())};
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return Error{describe(path, "too many levels of links")};
}

// A name no other write uses: this process's id and a serial, so two writers never share a temporary
// file and a killed writer's leftover is never reused.
fs::path temporaryBeside(const fs::path& target) {
    static std::atomic<unsigned long> serial{0};
    return target.string() + "." + std::to_string(::getpid()) + "." + std::to_string(serial++) + ".tmp";
}

// The id of the process whose write left `file` behind, when it is a temporary file made beside
// `target` by temporaryBeside.
std::optional<pid_t> writerOfTemporary(const std::string& file, const std::string& target) {
    const std::string prefix = target + ".";
    if (file.size() <= prefix.size() + 4 || file.compare(0, prefix.size(), prefix) != 0 ||
        file.compare(file.size() - 4, 4, ".tmp") != 0) {
        return std::nullopt;
    }
    const std::string middle = file.substr(prefix.size(), file.size() - prefix.size() - 4);
    const std::size_t dot = middle.find('.');
    const auto digits = [](const std::string& text) {
        return !text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string::npos;
    };
    if (dot == std::string::npos || !digits(middle.substr(0, dot)) || !digits(middle.substr(dot + 1))) {
        return std::nullopt;
    }
    return static_cast<pid_t>(std::stol(middle.substr(0, dot)));
}

Status writeAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Error{systemReason()};
        }
        written += static_cast<std::size_t>(n);
    }
    return Status::success();
}

// Makes the rename itself durable. The new bytes are already in place, so a folder that cannot be
// flushed (some file systems refuse) does not make the write fail.
void flushFolderOf(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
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
    return path && fs::exists(path.value(), ec);
}

Result<std::string> DataFolder::read(std::string_view name) const {
    auto path = pathOf(name);
    if (!path) {
        return path.error();
    }
    // A FIFO would block the game at start, a device would never end: stored files are regular files.
    if (auto refused = notARegularFile(path.value())) {
        return Error{describe(path.value(), *refused)};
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
    return Status::success();
}

Status DataFolder::rename(std::string_view from, std::string_view to) const {
    auto source = pathOf(from);
    if (!source) {
        return source.error();
    }
    auto target = pathOf(to);
    if (!target) {
        return target.error();
    }
    if (std::rename(source.value().c_str(), target.value().c_str()) != 0) {
        return Error{describe(source.value(), "cannot rename to " + std::string(to) + ": " + systemReason())};
    }
    flushFolderOf(target.value());
    return Status::success();
}

int DataFolder::removeLeftoverTemporaries(std::string_view name) const {
    auto path = pathOf(name);
    if (!path) {
        return 0;
    }
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator entry(root_, ec), end; !ec && entry != end; entry.increment(ec)) {
        const auto writer = writerOfTemporary(entry->path().filename().string(), std::string(name));
        // A live writer may still rename its file; its id may also be a newer process's, which only
        // leaves the file for a later start.
        if (writer && *writer != ::getpid() && ::kill(*writer, 0) != 0 && errno == ESRCH) {
            std::error_code removeError;
            removed += fs::remove(entry->path(), removeError) ? 1 : 0;
        }
    }
    return removed;
}

Result<std::string> readFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return Error{describe(path, "cannot open for reading: " + systemReason())};
    }
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) {
            break;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const std::string reason = systemReason();
            ::close(fd);
            return Error{describe(path, "read failed: " + reason)};
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

Status writeFileAtomic(const fs::path& path, std::string_view bytes) {
    // 1. Find the file the bytes are for, and refuse it unless it is a regular file or absent.
    auto followed = followLinks(path);
    if (!followed) {
        return followed.error();
    }
    const fs::path& target = followed.value();
    const std::string where =
        target == path ? path.string() : path.string() + " (a link to " + target.string() + ")";
    if (auto refused = notARegularFile(target)) {
        return Error{where + ": " + *refused};
    }

    // 2. Write a temporary file beside it and flush it to the disk; any failure removes it again.
    const fs::path temporary = temporaryBeside(target);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Error{where + ": cannot create a temporary file beside it: " + systemReason()};
    }
    if (Status status = writeAll(fd, bytes); !status.ok()) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return Error{where + ": write failed, nothing changed: " + status.error().message};
    }
    int flushError = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && flushError == 0) {
        flushError = errno;
    }
    if (flushError != 0) {
        ::unlink(temporary.c_str());
        return Error{where + ": flush failed, nothing changed: " + std::strerror(flushError)};
    }

    // 3. Put it in the target's place in one step.
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string reason = systemReason();
        ::unlink(temporary.c_str());
        return Error{where + ": cannot replace: " + reason};
    }
    flushFolderOf(target);
    return Status::success();
}

} // namespace Platform
