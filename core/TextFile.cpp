#include "core/TextFile.h"

#include "core/FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace mz {
namespace fs = std::filesystem;

namespace {

std::string quotedPath(const fs::path& path) {
    return "\"" + displayPath(path) + "\"";
}

Error readFailure(const fs::path& path, const std::string& what) {
    return makeError(ErrorCode::Io, "The file " + quotedPath(path) + " " + what);
}

// What keeps a file of this kind from being read: nothing for a regular file.
std::optional<Error> refusalOfKind(const fs::path& path, mode_t mode) {
    if (S_ISREG(mode))
        return std::nullopt;
    if (S_ISDIR(mode))
        return makeError(ErrorCode::Io, quotedPath(path) + " is a folder, not a file.");
    return makeError(ErrorCode::Io,
                     quotedPath(path) + " is not a regular file (a device, a pipe or a socket); it was not read.");
}

// Why a file that is there cannot be opened. A file without read rights and a path in a folder that
// may not be entered are out of reach alike; only a path that names nothing does not exist.
Error openFailure(const fs::path& path, int error) {
    if (error == EACCES || error == EPERM)
        return readFailure(path, "cannot be read (permission denied).");
    return readFailure(path, "cannot be opened: " + systemReason(error) + ".");
}

// Opens a regular file for reading. The kind is looked at before the file is opened, so that a
// device is never opened at all, and again on the open descriptor, so that nothing swapped in
// between is read; the open never waits for the writer of a pipe.
Result<FileDescriptor> openRegularFile(const fs::path& path, struct stat& info) {
    if (::stat(path.c_str(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return readFailure(path, "does not exist.");
        return openFailure(path, error);
    }
    if (auto refusal = refusalOfKind(path, info.st_mode))
        return *refusal;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid())
        return openFailure(path, errno);
    if (::fstat(fd.get(), &info) != 0)
        return readFailure(path, "cannot be read: " + systemReason(errno) + ".");
    if (auto refusal = refusalOfKind(path, info.st_mode))
        return *refusal;
    return fd;
}

// Reads up to maxBytes from the descriptor; a file that turns out longer than it said (a file of
// /proc says 0) is cut at maxBytes + 1, so that the caller can tell it is too long.
Result<std::string> readUpTo(int fd, const fs::path& path, std::uint64_t maxBytes, std::uint64_t sizeHint) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::min(sizeHint, maxBytes) + 1));
    char buffer[65536];
    while (bytes.size() <= maxBytes) {
        const auto wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer, maxBytes + 1 - bytes.size()));
        const ssize_t got = ::read(fd, buffer, wanted);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return readFailure(path, "cannot be read: " + systemReason(errno) + ".");
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

} // namespace

std::string megabytesText(std::uint64_t bytes) {
    return std::to_string(bytes / kMegabyte) + " MB";
}

std::string systemReason(int error) {
    return std::strerror(error);
}

std::string displayPath(const fs::path& path) {
    return path.string();
}

Result<std::string> readFileBytes(const fs::path& path, const ReadLimit& limit) {
    const auto tooLarge = [&](const std::string& size) {
        return readFailure(path, "holds " + size + ", more than " + limit.kind + " may hold (" +
                                     megabytesText(limit.bytes) + "); it was not read.");
    };
    struct stat info {};
    auto fd = openRegularFile(path, info);
    if (!fd)
        return fd.error();
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > limit.bytes)
        return tooLarge(std::to_string(size) + " bytes");
    auto bytes = readUpTo(fd->get(), path, limit.bytes, size);
    if (bytes && bytes->size() > limit.bytes)
        return tooLarge("more bytes than it said");
    return bytes;
}

Result<std::string> readFileHead(const fs::path& path, std::uint64_t maxBytes) {
    struct stat info {};
    auto fd = openRegularFile(path, info);
    if (!fd)
        return fd.error();
    auto bytes = readUpTo(fd->get(), path, maxBytes, static_cast<std::uint64_t>(info.st_size));
    if (bytes && bytes->size() > maxBytes)
        bytes->resize(static_cast<std::size_t>(maxBytes));
    return bytes;
}

std::vector<std::string> splitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const auto lf = bytes.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        std::size_t end = lf;
        if (end > start && bytes[end - 1] == '\r')
            --end;
        lines.emplace_back(bytes.substr(start, end - start));
        start = lf + 1;
    }
    return lines;
}

Result<std::vector<std::string>> readTextLines(const fs::path& path, const ReadLimit& limit) {
    auto bytes = readFileBytes(path, limit);
    if (!bytes)
        return bytes.error();
    return splitLines(*bytes);
}

std::string joinLinesCrLf(const std::vector<std::string>& lines) {
    TextBuilder text;
    for (const auto& line : lines)
        text.addLine(line);
    return text.take();
}

} // namespace mz
