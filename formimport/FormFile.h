#pragma once

#include "core/Result.h"
#include "core/TextFile.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mz {

/// The most bytes the importer takes from a form file: far more than any form the VB6 IDE saves.
inline constexpr ReadLimit kFormFileReadLimit{256 * kMegabyte, "a form file"};

/// A form file read whole, as code-page lines (CR LF, a lone LF and a last line without an end are
/// all accepted, as everywhere in the program). Every pass over a form works on one FormFile, so a
/// large form is read from the disk once however many things are taken from it.
class FormFile {
public:
    /// Reads the form at path, at most kFormFileReadLimit bytes of it. Errors name the file (missing, a
    /// folder, a pipe or a device, larger than the limit, unreadable).
    static Result<FormFile> read(const std::filesystem::path& path);

    /// A form from bytes already in memory; displayName is how messages name it (UTF-8).
    static FormFile fromBytes(std::string_view bytes, std::string displayName);

    const std::vector<std::string>& lines() const { return m_lines; }
    std::size_t lineCount() const { return m_lines.size(); }
    const std::string& line(std::size_t index) const { return m_lines[index]; }

    /// The file as messages name it (UTF-8).
    const std::string& displayName() const { return m_displayName; }

private:
    FormFile(std::vector<std::string> lines, std::string displayName)
        : m_lines(std::move(lines)), m_displayName(std::move(displayName)) {}

    std::vector<std::string> m_lines;
    std::string m_displayName;
};

} // namespace mz
