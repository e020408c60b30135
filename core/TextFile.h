#pragma once

#include "core/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mz {

inline constexpr std::uint64_t kMegabyte = 1024 * 1024;

/// How much a reader takes from one file before refusing it, and what such a file is called in the
/// refusal ("more than a map file may hold (64 MB)").
struct ReadLimit {
    std::uint64_t bytes;
    const char* kind;
};

/// The whole content of a file as bytes, at most limit.bytes of them. Only a regular file is read: a
/// pipe, a device or a socket is refused before anything is read (a pipe is never waited on), and so
/// is a folder. A larger file is refused with its size named. A failing read (an I/O error) gives an
/// error, never an exception. Errors name the file.
Result<std::string> readFileBytes(const std::filesystem::path& path, const ReadLimit& limit);

/// The first bytes of a regular file, at most maxBytes of them, however long the file is. Refuses
/// and fails as readFileBytes does.
Result<std::string> readFileHead(const std::filesystem::path& path, std::uint64_t maxBytes);

/// Splits text into lines. A line ends with CR LF or with a lone LF; a last line without an end
/// counts as a line; nothing after a final line end makes another line.
std::vector<std::string> splitLines(std::string_view bytes);

/// The lines of a text file, as splitLines reads them, read as readFileBytes reads the file.
Result<std::vector<std::string>> readTextLines(const std::filesystem::path& path, const ReadLimit& limit);

/// Collects the lines of a text file, each ended with CR LF as every file of the program is. It
/// counts the lines as they are added: those added as counted ones, for a closing message that
/// reports its own tally, and the code lines (neither empty nor a comment, which begins with an
/// apostrophe).
class TextBuilder {
public:
    void addLine(std::string_view line) { add(line); }
    template <class... Pieces>
    void add(const Pieces&... pieces) {
        const std::size_t start = m_text.size();
        (m_text.append(pieces), ...);
        if (m_text.size() > start && m_text[start] != '\'')
            ++m_codeLines;
        m_text.append("\r\n");
    }
    /// Adds a line that countedLines() counts.
    template <class... Pieces>
    void addCounted(const Pieces&... pieces) {
        add(pieces...);
        ++m_countedLines;
    }
    int countedLines() const { return m_countedLines; }
    int codeLines() const { return m_codeLines; }

    std::string take() { return std::move(m_text); }
    void reserve(std::size_t bytes) { m_text.reserve(bytes); }

private:
    std::string m_text;
    int m_countedLines = 0;
    int m_codeLines = 0;
};

/// Joins lines with CR LF after each, the last included.
std::string joinLinesCrLf(const std::vector<std::string>& lines);

/// A path for messages: the path as the user would type it.
std::string displayPath(const std::filesystem::path& path);

/// A size for messages: whole megabytes ("64 MB").
std::string megabytesText(std::uint64_t bytes);

/// The reason of a failed system call, for messages ("No space left on device").
std::string systemReason(int error);

} // namespace mz
