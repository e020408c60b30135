/*
 * Writes a menu structure as the comma-separated text of a map file and reads it back. A file
 * holds the identifier line, one line per item, the "GS" line, then alignment, mouse button and
 * colours; formatting and parsing both depend on this order. Whole files go through the tolerant
 * MapFieldReader, pasted rows through the stricter fourQuotedFields, one line at a time. A save is
 * checked and formatted by prepareSave, then written, and after that the structure takes its new
 * identity and clean mark. A load builds a new structure and returns it once the whole parse has
 * succeeded.
 */
#include "core/MapFile.h"

#include "core/FileWrite.h"
#include "core/ItemCodes.h"
#include "core/MessageText.h"
#include "core/PathText.h"
#include "core/TextFile.h"
#include "core/VbText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <random>

namespace mz {
namespace fs = std::filesystem;

namespace {

// These texts are compared whole when a file is read, so changing a character makes existing files
// lose that setting. TPM_RIGHTALIGN puts the menu's right edge at the given point, which makes the
// menu open to the left; hence it stands for LeftDown.
constexpr const char* kAlignLeftDown = "TPM_RIGHTALIGN = &H8&";
constexpr const char* kAlignRightDown = "TPM_LEFTALIGN = &H0";
constexpr const char* kAlignCenterDown = "TPM_CENTERALIGN = &H4&";
constexpr const char* kTriggerRight = "TPM_RIGHTBUTTON = &H2&";
constexpr const char* kTriggerLeft = "TPM_LEFTBUTTON = &H0";
constexpr const char* kDefaultColours = "DEFAULT MENU COLORS";
constexpr const char* kUserColours = "USER DEFINED MENU COLORS";

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string alignmentText(PopupAlignment alignment) {
    switch (alignment) {
    case PopupAlignment::RightDown:
        return kAlignRightDown;
    case PopupAlignment::CenterDown:
        return kAlignCenterDown;
    case PopupAlignment::LeftDown:
        break;
    }
    // LeftDown leaves the switch and ends here, as would a value the switch does not name.
    return kAlignLeftDown;
}

Error readError(const std::string& fileName, int line, const std::string& what) {
    return makeError(ErrorCode::Format,
                     "The map file \"" + fileName + "\" cannot be read at line " + std::to_string(line) + ": " + what);
}

// A colour field as the old reader took it into a 32-bit integer: an empty field reads as 0.
Result<std::int32_t> colourValue(const MapField& field, const std::string& fileName) {
    if (field.text.empty())
        return std::int32_t{0};
    std::int32_t value = 0;
    const char* begin = field.text.data();
    const char* end = begin + field.text.size();
    // std::from_chars takes a minus sign but no plus sign, so a leading plus is stepped over
    // first.
    if (*begin == '+')
        ++begin;
    const auto [next, ec] = std::from_chars(begin, end, value);
    // Both tests are needed: "2147483648" sets ec because it overflows by one, while "12x"
    // converts to 12 without an error and is caught by next stopping before the end.
    if (ec != std::errc() || next != end)
        return readError(fileName, field.line, "the colour value \"" + field.text + "\" is not a 32-bit whole number.");
    return value;
}

std::string rowLine(const StructureRow& row) {
    // Nothing is escaped, since a reader ends a quoted field at the next quote. A caption with a
    // quote in it must be refused before it gets here, as prepareSave does.
    return quoted(row.IndentedCaption) + "," + quoted(row.TypeCode) + "," + quoted(row.StateCode) + "," +
           quoted(row.PictureFlag);
}

bool isBlankLine(std::string_view line) {
    // An empty line counts as blank too, because all_of is true for an empty range.
    return std::all_of(line.begin(), line.end(), [](char c) { return vbtext::isBlank(c); });
}

/// The four fields of a line that holds exactly four quoted fields; nothing for any other line.
std::optional<std::array<std::string, 4>> fourQuotedFields(std::string_view line) {
    std::array<std::string, 4> fields;
    std::size_t pos = 0;
    const auto skipBlanks = [&] {
        while (pos < line.size() && vbtext::isBlank(line[pos]))
            ++pos;
    };
    // From the second field on, a comma must come first, with blanks allowed on both sides of it.
    // An unquoted field makes the whole line fail, unlike in MapFieldReader.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        skipBlanks();
        if (i > 0) {
            if (pos >= line.size() || line[pos] != ',')
                return std::nullopt;
            ++pos;
            skipBlanks();
        }
        if (pos >= line.size() || line[pos] != '"')
            return std::nullopt;
        const auto close = line.find('"', pos + 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        // For "GS" at the start of a line, pos is 0 and close is 3, so two characters are taken
        // from position 1.
        fields[i] = std::string(line.substr(pos + 1, close - pos - 1));
        pos = close + 1;
    }
    skipBlanks();
    // Anything but blanks after the fourth field, such as a fifth field, makes the line no row.
    if (pos != line.size())
        return std::nullopt;
    return fields;
}

// More than any identifier line this program or Retrofile wrote.
constexpr std::uint64_t kMaxIdentifierLineBytes = 64 * 1024;

int lineOfOffset(std::string_view bytes, std::size_t offset) {
    // Lines count from 1: in a text whose only LF before the offset ends the first line, the
    // result is 2.
    const auto lfs = std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
    return static_cast<int>(lfs) + 1;
}

} // namespace

// A CR inside a line of a CR LF file stays in its text; only a file without any LF is split at CR.
std::vector<std::string> mapFileLines(std::string_view bytes) {
    if (bytes.find('\n') != std::string_view::npos || bytes.find('\r') == std::string_view::npos)
        return splitLines(bytes);
    // The text is copied because the caller's bytes are only viewed; "a\rb" becomes "a\nb" and is
    // then split like any other text.
    std::string lines(bytes);
    std::replace(lines.begin(), lines.end(), '\r', '\n');
    return splitLines(lines);
}

MapFieldReader::MapFieldReader(std::vector<std::string> lines) : m_lines(std::move(lines)) {}

Result<MapField> MapFieldReader::nextField(const std::string& fileName, const char* expected) {
    // m_line and m_column mark where the next field starts and move on only when a field was read.
    // Running out of lines is an error that names what the caller was still waiting for.
    if (m_line >= m_lines.size())
        return makeError(ErrorCode::Format, "The map file \"" + fileName + "\" ends after line " +
                                                std::to_string(m_lines.size()) + ", before " + expected + ".");
    const std::string& line = m_lines[m_line];
    const int lineNumber = static_cast<int>(m_line) + 1;
    std::size_t pos = m_column;
    while (pos < line.size() && vbtext::isBlank(line[pos]))
        ++pos;

    MapField field;
    field.line = lineNumber;
    if (pos < line.size() && line[pos] == '"') {
        // The first quote after the opening one closes the field, so commas inside quotes belong
        // to the text. A field cannot continue on the next line.
        const auto close = line.find('"', pos + 1);
        if (close == std::string::npos)
            return readError(fileName, lineNumber, "a quoted field has no closing quote.");
        field.text = line.substr(pos + 1, close - pos - 1);
        field.quoted = true;
        pos = close + 1;
        while (pos < line.size() && vbtext::isBlank(line[pos]))
            ++pos;
        // After the closing quote only blanks may stand before the comma or the line's end; text
        // there would otherwise be lost silently.
        if (pos < line.size() && line[pos] != ',')
            return readError(fileName, lineNumber, "unexpected text after the closing quote of a field.");
    } else {
        // An unquoted field runs to the next comma or the line's end and loses the blanks around
        // it. In " 12 ,5" pos is 1, stop is 4 and end moves back to 3, which gives "12"; the next
        // field then starts at column 5.
        const auto comma = line.find(',', pos);
        const auto stop = comma == std::string::npos ? line.size() : comma;
        auto end = stop;
        while (end > pos && vbtext::isBlank(line[end - 1]))
            --end;
        field.text = line.substr(pos, end - pos);
        pos = stop;
    }

    if (pos < line.size()) { // at a comma: the next field starts after it, on this line
        // After a comma that ends the line, the column equals the line's length, so the next call
        // reads an empty field there before it goes on: a line "a," holds two fields.
        m_column = pos + 1;
    } else {
        ++m_line;
        m_column = 0;
    }
    return field;
}

Result<std::vector<MapField>> MapFieldReader::nextFour(const std::string& fileName, const char* expected) {
    std::vector<MapField> fields;
    fields.reserve(4);
    // The four fields may be spread over several lines, and an empty line supplies one empty
    // field. The reader is not set back on an error, so a caller has to give up then.
    for (int i = 0; i < 4; ++i) {
        auto field = nextField(fileName, expected);
        if (!field)
            return field.error();
        fields.push_back(std::move(field.value()));
    }
    return fields;
}

std::string formatMapFile(const std::vector<MenuItem>& rows, const BehaviourSettings& settings,
                          const std::string& mapFileUniqueID) {
    TextBuilder text;
    // A guess of 64 bytes a line, for the rows and the five other lines of the file.
    text.reserve(64 * (rows.size() + 5));
    const std::string empty = "\"\"";
    // The identifier line must stay first: the conversion of older files cuts it from this output,
    // up to the first CR LF. The empty texts fill each line to the four fields that nextFour
    // takes.
    text.add(quoted(kMapIdentifierField), ",", quoted(mapFileUniqueID), ",", empty, ",", empty);
    // codesOf gives back spelled codes as they were read, so letters this program does not know
    // survive a load and a save.
    for (const auto& item : rows)
        text.add(rowLine(codesOf(item)));
    text.add(quoted(kRowsEndField), ",", empty, ",", empty, ",", empty);
    text.add(quoted(alignmentText(settings.popupAlignment)), ",", empty, ",", empty, ",", empty);
    text.add(quoted(settings.triggerButton == TriggerButton::RightClick ? kTriggerRight : kTriggerLeft), ",", empty,
             ",", empty, ",", empty);
    // The two colours are written without quotes; colourValue reads them back by their text,
    // quoted or not.
    if (settings.colourMode == ColourMode::UserColours)
        text.add(quoted(kUserColours), ",", std::to_string(settings.menuBackColour), ",",
                 std::to_string(settings.menuTextColour), ",", empty);
    else
        text.add(quoted(kDefaultColours), ",", empty, ",", empty, ",", empty);
    return text.take();
}

std::string formatMapFileRows(const std::vector<MenuItem>& rows) {
    // Only row lines are written, with neither an identifier nor a "GS" line; parseMapFileRows
    // takes such a text as well as a whole map file.
    TextBuilder text;
    text.reserve(64 * rows.size());
    for (const auto& item : rows)
        text.add(rowLine(codesOf(item)));
    return text.take();
}

Result<std::vector<MenuItem>> parseMapFileRows(std::string_view text) {
    const auto refused = [](const std::string& why) { return makeError(ErrorCode::Refused, why); };
    // The NUL check covers the whole text, including what follows a "GS" line and would not be
    // looked at later.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        return refused("The text holds binary data (a NUL byte on line " + std::to_string(lineOfOffset(text, nul)) +
                       "), not rows of a map file.");
    const std::vector<std::string> lines = mapFileLines(text);
    std::vector<MenuItem> rows;
    const auto rowOf = [](std::array<std::string, 4>& f) {
        return itemFromCodes(StructureRow{std::move(f[0]), std::move(f[1]), std::move(f[2]), std::move(f[3])});
    };
    // Used twice, because the first line may be held back and added as a row only after the loop.
    const auto tooMany = [&] {
        return refused("The text holds more than " + std::to_string(kMaxMapFileRows) +
                       " rows, more than a structure can have.");
    };
    std::optional<std::array<std::string, 4>> identifierLine;
    bool seenLine = false;
    bool rowsEnded = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (isBlankLine(lines[i]))
            continue;
        auto fields = fourQuotedFields(lines[i]);
        if (!fields)
            return refused("Line " + std::to_string(i + 1) +
                           " of the text is not a row of a map file (four texts in double quotes, separated by "
                           "commas).");
        // Reading stops here, so the settings lines of a whole file are never tested as rows; a
        // user colours line with its unquoted numbers would fail that test.
        if ((*fields)[0] == kRowsEndField) {
            rowsEnded = true;
            break;
        }
        // Blank lines are skipped before this point, so the first line is the first one that holds
        // fields.
        const bool firstLine = !seenLine;
        seenLine = true;
        // A first line that looks like an identifier is held back, since only a later "GS" line
        // shows whether it is one or a row whose caption has that text.
        if (firstLine && (*fields)[0] == kMapIdentifierField && (*fields)[2].empty() && (*fields)[3].empty()) {
            identifierLine = std::move(*fields);
            continue;
        }
        if (rows.size() == static_cast<std::size_t>(kMaxMapFileRows))
            return tooMany();
        if ((*fields)[0].find('\r') != std::string::npos)
            return refused("Line " + std::to_string(i + 1) +
                           " of the text holds a caption with a line break (CR), which a map file cannot hold.");
        rows.push_back(rowOf(*fields));
    }
    // A whole map file copied from a text editor starts with its identifier line, which is no row; rows
    // alone never hold the "GS" line that ends a map file's rows, and there such a first line is a row.
    if (identifierLine && !rowsEnded) {
        // The loop may already have filled the list to the limit without counting the line held
        // back, so the limit is tested again.
        if (rows.size() == static_cast<std::size_t>(kMaxMapFileRows))
            return tooMany();
        // The line came first in the text, so it goes in front of the rows read after it.
        rows.insert(rows.begin(), rowOf(*identifierLine));
    }
    // Reached for a text of blank lines, and for a map file whose "GS" line follows its identifier
    // directly.
    if (rows.empty())
        return refused("The text holds no rows of a map file.");
    return rows;
}

Result<MapFileContents> parseMapFile(const std::string& bytes, const std::string& fileName,
                                     const BehaviourSettings& current) {
    if (const auto nul = bytes.find('\0'); nul != std::string::npos)
        return makeError(ErrorCode::Format, "The file \"" + fileName +
                                                "\" is not a map file: it holds binary data (a NUL byte on line " +
                                                std::to_string(lineOfOffset(bytes, nul)) + ").");
    auto lines = mapFileLines(bytes);
    if (lines.empty())
        return makeError(ErrorCode::Format, "The map file \"" + fileName + "\" is empty.");
    MapFieldReader reader(std::move(lines));

    auto identifier = reader.nextFour(fileName, "the end of its identifier line");
    if (!identifier)
        return identifier.error();
    // The separate error code lets a caller tell a file that may be in the older format from a
    // damaged one.
    if ((*identifier)[0].text != kMapIdentifierField)
        return makeError(ErrorCode::LegacyFormat,
                         "The file \"" + fileName +
                             "\" is not a map file of this program: its first line is not the \"Map file Unique ID\" "
                             "line. A map file of the older format must be converted with Retrofile before it "
                             "can be loaded.");

    MapFileContents contents;
    contents.MapFileUniqueID = (*identifier)[1].text;
    // The current settings are the starting point: a settings line with an unknown text changes
    // nothing and is no error.
    contents.settings = current;
    for (;;) {
        auto fields = reader.nextFour(fileName, "its \"GS\" line");
        if (!fields)
            return fields.error();
        auto& f = *fields;
        // This test comes before the row limit, so a file with exactly kMaxMapFileRows rows still
        // loads. A file without a "GS" line ends in the error of nextFour when its lines run out.
        if (f[0].text == kRowsEndField)
            break;
        if (contents.rows.size() == static_cast<std::size_t>(kMaxMapFileRows))
            return readError(fileName, f[0].line,
                             "the file holds more than " + std::to_string(kMaxMapFileRows) + " rows, more than a " +
                                 "structure can have.");
        // A CR LF file keeps a lone CR inside its line; the save refuses such a caption, so does the load.
        if (f[0].text.find('\r') != std::string::npos)
            return readError(fileName, f[0].line, "the caption holds a line break (CR), which a map file cannot hold.");
        // The codes are not checked here; itemFromCodes takes unknown letters and keeps their
        // spelling.
        contents.rows.push_back(itemFromCodes(
            StructureRow{std::move(f[0].text), std::move(f[1].text), std::move(f[2].text), std::move(f[3].text)}));
    }

    auto alignment = reader.nextFour(fileName, "its alignment line");
    if (!alignment)
        return alignment.error();
    const auto& alignmentField = (*alignment)[0].text;
    if (alignmentField == kAlignLeftDown)
        contents.settings.popupAlignment = PopupAlignment::LeftDown;
    else if (alignmentField == kAlignRightDown)
        contents.settings.popupAlignment = PopupAlignment::RightDown;
    else if (alignmentField == kAlignCenterDown)
        contents.settings.popupAlignment = PopupAlignment::CenterDown;

    auto trigger = reader.nextFour(fileName, "its mouse button line");
    if (!trigger)
        return trigger.error();
    const auto& triggerField = (*trigger)[0].text;
    if (triggerField == kTriggerRight)
        contents.settings.triggerButton = TriggerButton::RightClick;
    else if (triggerField == kTriggerLeft)
        contents.settings.triggerButton = TriggerButton::LeftClick;

    auto colours = reader.nextFour(fileName, "its colours line");
    if (!colours)
        return colours.error();
    const auto& c = *colours;
    // The default mode also resets both colours, so that colours of the current settings do not
    // linger behind it. In user mode a colour that is no number fails the load, although an
    // unknown mode text does not.
    if (c[0].text == kDefaultColours) {
        contents.settings.colourMode = ColourMode::DefaultColours;
        contents.settings.menuBackColour = kDefaultMenuBackColour;
        contents.settings.menuTextColour = kDefaultMenuTextColour;
    } else if (c[0].text == kUserColours) {
        auto back = colourValue(c[1], fileName);
        if (!back)
            return back.error();
        auto textColour = colourValue(c[2], fileName);
        if (!textColour)
            return textColour.error();
        contents.settings.colourMode = ColourMode::UserColours;
        contents.settings.menuBackColour = *back;
        contents.settings.menuTextColour = *textColour;
    }
    // Whatever follows the four fields of the colours line is not read.
    return contents;
}

std::optional<std::string> mapIdentifierOfFile(const fs::path& path) {
    // Only the first line matters; a huge foreign file is neither read nor split whole.
    auto bytes = readFileHead(path, kMaxIdentifierLineBytes);
    // A file that cannot be read gives the same answer as one that is no map file; prepareSave
    // then treats it as foreign.
    if (!bytes)
        return std::nullopt;
    // An LF anywhere in the head decides for LF line ends, as in mapFileLines; only without one
    // does the first CR end the line. The line end stays in the cut, so that mapFileLines splits
    // it by the same rule.
    auto end = bytes->find('\n');
    if (end == std::string::npos)
        end = bytes->find('\r');
    auto lines = mapFileLines(std::string_view(*bytes).substr(0, end == std::string::npos ? bytes->size() : end + 1));
    if (lines.empty())
        return std::nullopt;
    // With a single line left, nextFour fails when the first line holds fewer than four fields and
    // cannot borrow from the next.
    lines.resize(1);
    MapFieldReader reader(std::move(lines));
    auto fields = reader.nextFour(displayPath(path), "the end of its identifier line");
    if (!fields || (*fields)[0].text != kMapIdentifierField)
        return std::nullopt;
    // The identifier itself may be empty; prepareSave then makes a new one.
    return (*fields)[1].text;
}

std::string NewMapFileUniqueID() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Mixing the clock with random_device keeps the seed from resting on one source alone.
    std::mt19937_64 generator(static_cast<std::uint64_t>(ticks) ^ std::random_device{}());
    // The largest number has nine digits, so the padding below is at least one zero and its length
    // cannot go below zero: 12345 becomes "0000012345".
    std::uniform_int_distribution<std::uint32_t> below(0, 999'999'999);
    std::string digits = std::to_string(below(generator));
    return std::string(10 - digits.size(), '0') + digits;
}

Result<MenuStructure> LoadStructure(const fs::path& path, const std::string& pathText,
                                    const BehaviourSettings& currentSettings, const CodePage& codePage) {
    // The size limit is the one prepareSave holds a save to, so a saved file is not too large to
    // load.
    auto bytes = readFileBytes(path, kMapFileReadLimit);
    if (!bytes)
        return bytes.error();
    auto contents = parseMapFile(*bytes, displayPath(path), currentSettings);
    if (!contents)
        return contents.error();
    MenuStructure loaded;
    loaded.setRows(std::move(contents->rows));
    loaded.setSettings(contents->settings);
    loaded.setIdentity(MapIdentity{contents->MapFileUniqueID, FileNameOfPath(pathText, codePage), pathText});
    // This comes after the setters, so that filling the new structure does not count as a change
    // by the user.
    loaded.markClean();
    return loaded;
}

std::vector<std::string> unstorableCaptions(const MenuStructure& structure, const CodePage& codePage) {
    std::vector<std::string> problems;
    for (int i = 0; i < structure.rowCount(); ++i) {
        // Every row is looked at, so that one message can name all captions to correct. Captions
        // are code-page text and are turned into UTF-8 for it.
        const auto& caption = structure.row(i).indentedCaption;
        const auto problem = unstorableCaptionOf(caption);
        if (problem == UnstorableCaption::None)
            continue;
        const std::string rowName =
            "row " + std::to_string(i + 1) + " \"" + shownInMessage(codePage.toUtf8(caption)) + "\"";
        switch (problem) {
        // A quote would end the field early when the file is read, and an LF would break the row
        // in two.
        case UnstorableCaption::Quote:
            problems.push_back(rowName + ": a caption cannot hold a double-quote character");
            break;
        case UnstorableCaption::LineBreak:
            problems.push_back(rowName + ": a caption cannot hold a line break (CR or LF)");
            break;
        // parseMapFile refuses a file with a NUL byte anywhere, so one such caption would make the
        // whole file unreadable.
        case UnstorableCaption::Nul:
            problems.push_back(rowName + ": a caption cannot hold a NUL byte");
            break;
        // The reader tests the first field of each row for this text, so such a row would end the
        // list and the rows after it would be taken for settings.
        case UnstorableCaption::RowsEnd:
            problems.push_back(rowName + ": a caption cannot be exactly \"GS\"");
            break;
        case UnstorableCaption::None:
            break;
        }
    }
    return problems;
}

Result<MapFileSave> prepareSave(const MenuStructure& structure, const fs::path& path, const std::string& pathText,
                                ForeignFilePolicy policy, const CodePage& codePage) {
    // Nothing is written or changed in this function, so each refusal leaves both the file and the
    // structure as they were.
    if (const auto problems = unstorableCaptions(structure, codePage); !problems.empty()) {
        std::string message = "The structure cannot be saved, the map file cannot hold these captions:";
        for (const auto& problem : problems)
            message += "\n" + problem;
        return makeError(ErrorCode::Refused, message);
    }
    if (structure.rowCount() > kMaxMapFileRows)
        return makeError(ErrorCode::Refused, "The structure cannot be saved: it has " +
                                                 std::to_string(structure.rowCount()) + " rows, and a map file holds " +
                                                 "at most " + std::to_string(kMaxMapFileRows) + ".");

    std::error_code ec;
    std::string identifier;
    // With an error code passed in, these tests return false and do not throw. A path where
    // nothing exists yet fails both and gets a new identifier below.
    if (fs::is_directory(path, ec))
        return makeError(ErrorCode::Io, "\"" + displayPath(path) + "\" is a folder, not a file.");
    // Only a regular file is read for its identifier: reading a pipe would wait for a writer. Anything
    // else that is not a folder is refused by the write.
    if (fs::is_regular_file(path, ec)) {
        if (auto existing = mapIdentifierOfFile(path)) {
            // Saving over a map file keeps that file's identifier, whatever identifier the
            // structure had before.
            identifier = *existing;
        } else if (policy == ForeignFilePolicy::Refuse) {
            // The caller can ask the user and call again with the other policy, under which the
            // file is replaced and gets a new identifier.
            return makeError(ErrorCode::ForeignFile, "The file \"" + displayPath(path) +
                                                         "\" exists and is not a map file. Replace it with the "
                                                         "structure?");
        }
    }
    // True for a new file, for a foreign file to be replaced and for a map file whose identifier
    // is empty.
    if (identifier.empty())
        identifier = NewMapFileUniqueID();
    std::string bytes = formatMapFile(structure.rows(), structure.settings(), identifier);
    // The size is known only after formatting, and a larger file would be refused by
    // LoadStructure.
    if (bytes.size() > kMapFileReadLimit.bytes)
        return makeError(ErrorCode::Refused, "The structure cannot be saved: its map file would hold " +
                                                 std::to_string(bytes.size()) + " bytes, more than a map file may " +
                                                 "hold (" + megabytesText(kMapFileReadLimit.bytes) + ").");
    return MapFileSave{std::move(bytes), MapIdentity{identifier, FileNameOfPath(pathText, codePage), pathText}};
}

Status SaveStructure(MenuStructure& structure, const fs::path& path, const std::string& pathText,
                     ForeignFilePolicy policy, const CodePage& codePage) {
    auto save = prepareSave(structure, path, pathText, policy, codePage);
    if (!save)
        return save.error();
    if (auto written = writeFileAtomically(path, save->bytes, LinkAtPath::ReplaceTarget); !written)
        return written.error();
    // The identity and the clean mark change only after the write succeeded; after a failure the
    // structure still counts its changes as unsaved.
    structure.setIdentity(std::move(save->identity));
    structure.markClean();
    return success();
}

std::string mapWindowCaption(const MapIdentity& identity) {
    // A file a.map with identifier 0000012345 gives "(a.map), MapFileUniqueID= 0000012345",
    // followed by the program's name.
    return "(" + identity.MapFileName + "), MapFileUniqueID= " + identity.MapFileUniqueID + ", Q.X. Menu Zindle";
}

} // namespace mz
