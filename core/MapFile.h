#pragma once

#include "core/CodePage.h"
#include "core/MenuStructure.h"
#include "core/Result.h"
#include "core/TextFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mz {

/// The first field of a map file's identifier line.
inline constexpr const char* kMapIdentifierField = "Map file Unique ID";
/// The first field of the line that ends a map file's rows.
inline constexpr const char* kRowsEndField = "GS";
/// The most rows a map file holds: the window's lists are indexed by 16-bit numbers. The bound also
/// keeps a file of a few megabytes of commas, read four fields at a time, from filling the memory
/// with millions of empty rows.
inline constexpr int kMaxMapFileRows = 32767;
/// The most bytes the map reader takes from a file: far more than the largest structure of sensible
/// captions needs, little enough that a stray file of gigabytes is refused without filling the memory.
inline constexpr ReadLimit kMapFileReadLimit{64 * kMegabyte, "a map file"};

/// The bytes that a row takes in a map file: its four fields between quotes, three commas and CR LF.
inline std::uint64_t mapFileRowBytes(std::uint64_t fieldBytes) {
    return fieldBytes + 8 + 3 + 2;
}
/// At least the bytes that the lines around the rows take (the identifier line of a ten-digit
/// identifier, the "GS" line and the three settings lines).
inline constexpr std::uint64_t kMapFileFrameBytes = 160;

/// One field of a map file line as the reader found it.
struct MapField {
    std::string text;
    bool quoted = false;
    int line = 0; ///< 1-based line number, for messages
};

/// Reads the fields of a map file the way it was always read: four at a time, separated by commas
/// or line ends; a quoted field is the text between its quotes (commas inside belong to it), an
/// unquoted one is trimmed of blanks.
class MapFieldReader {
public:
    explicit MapFieldReader(std::vector<std::string> lines);

    /// The next four fields. Fails with a message naming the line at the end of the file or at a
    /// field that cannot be read (an unclosed quote, text after a closing quote).
    Result<std::vector<MapField>> nextFour(const std::string& fileName, const char* expected);

private:
    Result<MapField> nextField(const std::string& fileName, const char* expected);

    std::vector<std::string> m_lines;
    std::size_t m_line = 0;
    std::size_t m_column = 0;
    bool m_lineStarted = false;
};

/// The lines of a map file as the reader takes them: ended by CR LF or LF, or, in a file without any
/// LF, by a lone CR (as old Macintosh editors wrote them, and as VB6's own line input read them).
std::vector<std::string> mapFileLines(std::string_view bytes);

/// The bytes of the map file of a structure: identifier line, one line per row with its codes, the
/// "GS" line and the three settings lines, each ended with CR LF.
std::string formatMapFile(const std::vector<MenuItem>& rows, const BehaviourSettings& settings,
                          const std::string& mapFileUniqueID);

/// The row lines of a map file for the rows, each ended with CR LF: how rows travel on the clipboard,
/// so that they paste into another window of the program or into a text editor as they stand.
std::string formatMapFileRows(const std::vector<MenuItem>& rows);

/// The rows that text holds as the row lines of a map file: on each line four fields in double
/// quotes, separated by commas (blanks around them allowed). Blank lines are passed over, and so is a
/// map file's identifier line at the start; a "GS" line ends the rows, and the settings lines after it
/// are not read. Fails, naming the line, on any other line, and on text without rows, with a NUL byte
/// or with more than kMaxMapFileRows rows.
Result<std::vector<MenuItem>> parseMapFileRows(std::string_view text);

/// What a map file holds, read whole.
struct MapFileContents {
    std::string MapFileUniqueID;
    std::vector<MenuItem> rows;
    BehaviourSettings settings;
};

/// Parses map file bytes. A settings line whose text is none of the known ones leaves that setting
/// as it is in `current`. Lines end with CR LF or LF; a file without any LF whose lines end with a
/// lone CR is read by those. Fails, naming the file and the line, on a file without identifier line
/// (the older format: convert it with Retrofile), an end of file before the "GS" line or a settings
/// line, a field that cannot be read, more than kMaxMapFileRows rows, a caption holding a CR (which
/// the save refuses too), or a NUL byte (binary data).
Result<MapFileContents> parseMapFile(const std::string& bytes, const std::string& fileName,
                                     const BehaviourSettings& current);

/// The identifier of an existing file when its first line is a map file's identifier line;
/// nothing when the file is empty, cannot be read (a pipe or a device is not read) or its first line
/// is something else. Only the file's first bytes are read, however large it is.
std::optional<std::string> mapIdentifierOfFile(const std::filesystem::path& path);

/// A new map file identifier: a clock-seeded random number below 10^9 in decimal, padded in front
/// with "0" to ten characters (so it always begins with "0").
std::string NewMapFileUniqueID();

/// Loads the map file at path into a new structure (rows, settings, identity with MapFilePath set to
/// pathText, text of the code page), not modified. The caller's structure stays as it is on any failure.
Result<MenuStructure> LoadStructure(const std::filesystem::path& path, const std::string& pathText,
                                    const BehaviourSettings& currentSettings,
                                    const CodePage& codePage = CodePage::windows1252());

/// How SaveStructure treats an existing file that is not a map file.
enum class ForeignFilePolicy { Refuse, Replace };

/// Why the map format cannot hold a caption: a double-quote character would end its quoted field, a
/// line break (CR or LF) would end its line, a NUL byte makes the file read as binary data, and a row
/// of exactly "GS" would read as the end of the rows.
enum class UnstorableCaption { None, Quote, LineBreak, Nul, RowsEnd };

/// What keeps an indented caption out of a map file, or None when it can be stored.
inline UnstorableCaption unstorableCaptionOf(std::string_view indentedCaption) {
    if (indentedCaption.find('"') != std::string_view::npos)
        return UnstorableCaption::Quote;
    if (indentedCaption.find_first_of("\r\n") != std::string_view::npos)
        return UnstorableCaption::LineBreak;
    if (indentedCaption.find('\0') != std::string_view::npos)
        return UnstorableCaption::Nul;
    if (indentedCaption == kRowsEndField)
        return UnstorableCaption::RowsEnd;
    return UnstorableCaption::None;
}

/// Captions the map format cannot hold (unstorableCaptionOf). Each problem names the row by its
/// number from 1 and its text (converted to UTF-8, its line breaks and NUL bytes shown as <CR>, <LF>
/// and <NUL>).
std::vector<std::string> unstorableCaptions(const MenuStructure& structure,
                                            const CodePage& codePage = CodePage::windows1252());

/// What a save writes, and the identity the structure takes once it is written.
struct MapFileSave {
    std::string bytes;
    MapIdentity identity;
};

/// The checks and the bytes of SaveStructure, without writing anything: refuses and fails as it does
/// before its write.
Result<MapFileSave> prepareSave(const MenuStructure& structure, const std::filesystem::path& path,
                                const std::string& pathText, ForeignFilePolicy policy,
                                const CodePage& codePage = CodePage::windows1252());

/// Saves the structure to path. An existing map file keeps its identifier; a new file gets
/// NewMapFileUniqueID(); an existing file that is not a map file is replaced only under
/// ForeignFilePolicy::Replace (else an ErrorCode::ForeignFile error, so the caller can ask).
/// Captions the format cannot hold are refused, naming the rows, and so is a structure of more than
/// kMaxMapFileRows rows or whose file would be larger than the reader takes (kMapFileReadLimit), so
/// that whatever is saved loads again. The write is atomic; a symbolic link at path is kept and the
/// file it points to replaced. On success the
/// structure's identity becomes the file's (MapFilePath = pathText) and it is marked clean; on any
/// failure it is unchanged.
Status SaveStructure(MenuStructure& structure, const std::filesystem::path& path, const std::string& pathText,
                     ForeignFilePolicy policy = ForeignFilePolicy::Refuse,
                     const CodePage& codePage = CodePage::windows1252());

/// The window caption after a save or a load: "(" + file name + "), MapFileUniqueID= " + id + ...
std::string mapWindowCaption(const MapIdentity& identity);

} // namespace mz
