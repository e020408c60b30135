#include "core/TextFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace mz {
namespace fs = std::filesystem;

namespace {

std::string systemReason(int error) {
    return std::strerror(error);
}

// Closes a descriptor on every path out of the writer.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

Status writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return makeError(ErrorCode::Io, systemReason(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return success();
}

} // namespace

std::string displayPath(const fs::path& path) {
    return path.string();
}

Result<std::string> readFileBytes(const fs::path& path) {
    // A path in a folder that may not be entered is out of reach as a file without read rights is;
    // only a path that names nothing does not exist.
    const auto unreachable = [&path](int error) {
        if (error == EACCES || error == EPERM)
            return makeError(ErrorCode::Io,
                             "The file \"" + displayPath(path) + "\" cannot be read (permission denied).");
        return makeError(ErrorCode::Io,
                         "The file \"" + displayPath(path) + "\" cannot be opened: " + systemReason(error) + ".");
    };
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        return unreachable(ec.value());
    if (!fs::exists(status))
        return makeError(ErrorCode::Io, "The file \"" + displayPath(path) + "\" does not exist.");
    if (fs::is_directory(status))
        return makeError(ErrorCode::Io, "\"" + displayPath(path) + "\" is a folder, not a file.");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return unreachable(errno);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return makeError(ErrorCode::Io, "The file \"" + displayPath(path) + "\" cannot be read.");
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

Result<std::vector<std::string>> readTextLines(const fs::path& path) {
    auto bytes = readFileBytes(path);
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

Status writeFileAtomically(const fs::path& given, std::string_view bytes) {
    const auto failure = [&](const std::string& reason) {
        return makeError(ErrorCode::Io,
                         "The file \"" + displayPath(given) + "\" could not be written: " + reason + ".");
    };
    std::error_code ec;
    // A link is kept and the file it points to replaced; renaming over the link itself would cut it.
    fs::path path = given;
    if (fs::is_symlink(fs::symlink_status(given, ec))) {
        path = fs::weakly_canonical(given, ec);
        if (ec)
            return failure(ec.message());
    }
    const auto status = fs::status(path, ec);
    if (fs::is_directory(status))
        return makeError(ErrorCode::Io, "\"" + displayPath(given) + "\" is a folder, not a file.");
    // A device or a pipe is never replaced by a regular file (think of /dev/null under root).
    if (fs::exists(status) && !fs::is_regular_file(status))
        return makeError(ErrorCode::Io, "\"" + displayPath(given) +
                                            "\" is not a regular file (a device or a pipe); it was not replaced.");

    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    FileDescriptor fd(::mkstemp(pattern.data()));
    if (fd.get() < 0)
        return failure(systemReason(errno));
    const fs::path temporary = pattern;
    const auto discard = [&](const std::string& reason) {
        ::unlink(temporary.c_str());
        return failure(reason);
    };

    struct stat existing {};
    const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : mode_t(0644);
    if (::fchmod(fd.get(), mode) != 0)
        return discard(systemReason(errno));
    if (auto written = writeAll(fd.get(), bytes); !written)
        return discard(written.error().message);
    if (::fsync(fd.get()) != 0)
        return discard(systemReason(errno));
    if (::close(fd.release()) != 0)
        return discard(systemReason(errno));
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return discard(systemReason(errno));
    return success();
}

} // namespace mz
