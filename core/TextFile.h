#pragma once

#include "core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mz {

/// The whole content of a file as bytes. Errors name the file: missing, a folder, unreadable.
Result<std::string> readFileBytes(const std::filesystem::path& path);

/// Splits text into lines. A line ends with CR LF or with a lone LF; a last line without an end
/// counts as a line; nothing after a final line end makes another line.
std::vector<std::string> splitLines(std::string_view bytes);

/// The lines of a text file, as splitLines reads them.
Result<std::vector<std::string>> readTextLines(const std::filesystem::path& path);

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

/// Replaces the file at path with bytes, or creates it. The bytes go to a temporary file in the same
/// folder, which is flushed to the disk and then renamed over the target, so a failure or a crash at
/// any moment leaves either the old file or the new one, never a half-written one. The file keeps
/// the permissions of the file it replaces; a symbolic link is kept and its target replaced. A
/// device, a pipe or a folder at path is refused. Errors name the file.
Status writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

/// A path for messages: the path as the user would type it.
std::string displayPath(const std::filesystem::path& path);

} // namespace mz
