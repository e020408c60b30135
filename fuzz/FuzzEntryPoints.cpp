/*
 * Feeds arbitrary bytes to the program's readers of outside text and aborts when a property that
 * must hold for any input does not. Each public entry point parses the bytes, then passes the
 * result to local check functions, which compare it with a plain search, with the input's own
 * lines, or with what comes back after writing and reading again. A refusal by a reader is a
 * normal outcome: its error is checked, and the input is not counted as a failure. Checks report
 * through require, which ends the process through broken, so code after a check may rely on it.
 */
#include "fuzz/FuzzEntryPoints.h"

#include "codegen/CarriedCode.h"
#include "codegen/OrphanedCode.h"
#include "core/Derivation.h"
#include "core/ItemCodes.h"
#include "core/MapFile.h"
#include "core/StructureValidator.h"
#include "core/TextFile.h"
#include "core/VbText.h"
#include "formimport/ClickProcedureIndex.h"
#include "formimport/FormFile.h"
#include "formimport/FormMenuImport.h"
#include "formimport/FormMenuScan.h"
#include "formimport/ReplacementCode.h"
#include "formimport/ResourceMenuRows.h"
#include "formimport/ResourceScript.h"
#include "formimport/VBMenuSuckedCode.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <unordered_map>

namespace mz::fuzz {

namespace {

// No file of these names is opened here. The readers get them as the name of their input, and the
// checks look for them in error and warning messages.
constexpr const char* kMapName = "fuzz.map";
constexpr const char* kFormName = "fuzz.frm";
constexpr const char* kScriptName = "fuzz.rc";
// The plain searches that the indexes are checked against cost lines times keys; these bounds keep
// one input well under a millisecond while still reaching every kind of line.
constexpr std::size_t kMaxKeys = 256;
// Bounds the menus that checkImports takes one at a time, since each round imports a menu and
// searches for its name twice.
constexpr std::size_t kMaxTopLevelLookups = 64;

// The precision in the format is needed because a string_view need not end in a null character.
// The flush comes before abort, which does not promise to write out buffered output.
[[noreturn]] void broken(const char* rule, std::string_view detail) {
    std::fprintf(stderr, "Broken rule: %s\n%.*s\n", rule, static_cast<int>(detail.size()), detail.data());
    std::fflush(stderr);
    std::abort();
}

// The detail is evaluated before the call, even when the rule holds. That is why callers write
// again ? "" : again.error().message, which asks for an error only when there is one. A temporary
// string passed here lives until the call returns.
void require(bool holds, const char* rule, std::string_view detail = {}) {
    if (!holds)
        broken(rule, detail);
}

bool mentions(const std::string& message, std::string_view name) {
    return message.find(name) != std::string::npos;
}

// --- map files -------------------------------------------------------------------------------------

void checkFieldReader(std::string_view bytes) {
    auto lines = splitLineViews(bytes);
    // Counted before the lines are moved into the reader, as the vector can't be relied on
    // afterwards.
    const int lineCount = static_cast<int>(lines.size());
    MapFieldReader reader(std::move(lines));
    int previousLine = 1;
    for (;;) {
        // The loop has no exit but an error, so the reader has to fail once fewer than four fields
        // remain. That failure is the normal end of each input.
        auto fields = reader.nextFour(kMapName, "four more fields");
        if (!fields) {
            require(mentions(fields.error().message, kMapName), "a field reader error names the file",
                    fields.error().message);
            return;
        }
        for (const MapField& field : *fields) {
            // An equal line number is accepted, so several fields may share a line; only a step
            // back breaks the rule.
            require(field.line >= previousLine && field.line <= lineCount, "fields come in line order");
            previousLine = field.line;
            if (field.quoted)
                require(field.text.find('"') == std::string::npos, "a quoted field ends at its closing quote");
            else if (!field.text.empty())
                require(field.text.front() != ' ' && field.text.back() != ' ', "an unquoted field is trimmed");
        }
    }
}

bool holdsQuote(const std::string& text) {
    return text.find('"') != std::string::npos;
}

// Decides whether a round trip may be demanded. A quoted field ends at the next double quote, so a
// text that itself holds one cannot come back whole from such a field. The identifier and the four
// text codes of each row are tested; one quote in any of them makes fuzzMapFile skip the
// write-and-read-back.
bool writableAsItStands(const MapFileContents& contents) {
    if (holdsQuote(contents.MapFileUniqueID))
        return false;
    return std::none_of(contents.rows.begin(), contents.rows.end(), [](const MenuItem& item) {
        const StructureRow row = codesOf(item);
        return holdsQuote(row.IndentedCaption) || holdsQuote(row.TypeCode) || holdsQuote(row.StateCode) ||
               holdsQuote(row.PictureFlag);
    });
}

// What a generator relies on for a structure the validator lets through: every row numbered once,
// in the 16-bit range of command ids, in a popup menu that exists.
void checkDerivation(const MenuStructure& structure) {
    CheckVarCounter counter;
    const DerivedMenu derived = DeriveConstructRecords(structure, counter);
    const auto rows = static_cast<std::size_t>(structure.rowCount());
    // This holds for every structure, sound or not, so it is checked before the validator is
    // asked. The rules further down apply only when the validator has nothing to report.
    require(derived.records.size() == rows, "one record per row");
    if (!validateStructure(structure).empty())
        return;
    // One flag per possible command id, indexed by id - 1000. With three rows the ids 1000, 1001
    // and 1002 use flags 0, 1 and 2, and since there are as many records as rows, unique ids fill
    // the range without a gap.
    std::vector<bool> idTaken(rows, false);
    for (const ConstructRecord& record : derived.records) {
        const int id = record.ItemMagicNum;
        // Must stay ahead of the flag lookup, as it keeps the index inside idTaken. The limit of
        // 32767 only matters beyond 31768 rows, because 1000 + 31768 - 1 is 32767.
        require(id >= 1000 && id < 1000 + static_cast<int>(rows) && id <= 32767, "a sound row has a command id",
                record.Container);
        require(!idTaken[static_cast<std::size_t>(id - 1000)], "command ids are unique", record.Container);
        idTaken[static_cast<std::size_t>(id - 1000)] = true;
        require(record.MenuNum >= 1 && record.MenuNum <= derived.TopMenuNum, "a sound row is in a popup menu",
                record.Container);
        // Popup menus are numbered from 1, so 0 is accepted here as a value that names none of
        // them.
        require(record.ItemSubMenu >= 0 && record.ItemSubMenu <= derived.TopMenuNum,
                "a submenu link names a popup menu", record.Container);
    }
}

// Rows pasted from the clipboard: text that is not rows is refused; rows are bounded, hold no line the
// map format cannot hold, and paste back exactly as they were copied.
void checkClipboardRows(std::string_view bytes) {
    // Arbitrary bytes will mostly be refused here, which is checked for its error code and then
    // ends this check without affecting the rest of fuzzMapFile.
    auto rows = parseMapFileRows(bytes);
    if (!rows) {
        require(rows.error().code == ErrorCode::Refused, "text that is not rows is refused", rows.error().message);
        return;
    }
    require(!rows->empty() && rows->size() <= static_cast<std::size_t>(kMaxMapFileRows),
            "pasted rows are some, and bounded");
    for (const MenuItem& row : *rows)
        require(row.indentedCaption != kRowsEndField && row.indentedCaption.find('\r') == std::string::npos,
                "a pasted row is one a map file holds", row.indentedCaption);
    // The second parse reads the formatter's output, not the input bytes. The comparison is
    // therefore between two parsed results, and the input may differ from the formatted text in
    // layout.
    auto again = parseMapFileRows(formatMapFileRows(*rows));
    require(again.ok(), "copied rows paste again", again ? "" : again.error().message);
    require(*again == *rows, "copied rows paste back as they were");
}

} // namespace

// Runs the two narrower readers on the raw bytes first, so they are exercised even when the whole
// text is no valid map file and parseMapFile refuses it.
void fuzzMapFile(std::string_view bytes) {
    checkFieldReader(bytes);
    checkClipboardRows(bytes);

    const std::string text(bytes);
    auto contents = parseMapFile(text, kMapName, BehaviourSettings{});
    if (!contents) {
        require(mentions(contents.error().message, kMapName), "a map file error names the file",
                contents.error().message);
        return;
    }
    require(contents->rows.size() <= static_cast<std::size_t>(kMaxMapFileRows), "a map file holds a bounded count");
    for (const MenuItem& row : contents->rows)
        require(row.indentedCaption != kRowsEndField, "the \"GS\" line is never a row");

    // Both reads start from the same BehaviourSettings{}, so settings that differ afterwards were
    // changed by the written text and not by the starting values.
    if (writableAsItStands(*contents)) {
        const std::string written = formatMapFile(contents->rows, contents->settings, contents->MapFileUniqueID);
        auto again = parseMapFile(written, kMapName, BehaviourSettings{});
        require(again.ok(), "what was read can be written and read again", again ? "" : again.error().message);
        require(again->rows == contents->rows, "rows survive writing and reading");
        require(again->settings == contents->settings, "settings survive writing and reading");
        require(again->MapFileUniqueID == contents->MapFileUniqueID, "the identifier survives writing and reading");
    }

    MenuStructure structure;
    // The rows are moved out only after the comparisons above have used them. The identifier is a
    // separate member and can still be read on the next line.
    structure.setRows(std::move(contents->rows));
    structure.setIdentity(MapIdentity{contents->MapFileUniqueID, kMapName, kMapName});
    checkDerivation(structure);
}

// --- forms -----------------------------------------------------------------------------------------

namespace {

// Checks the scan against the form and against itself. Other checks use the values of topLevel()
// as indexes into menus(), so their meaning is settled here first.
void checkScan(const FormFile& form, const FormMenuScan& scan) {
    const auto& menus = scan.menus();
    std::size_t topLevelCount = 0;
    for (std::size_t i = 0; i < menus.size(); ++i) {
        require(menus[i].level >= 0, "menu levels are not negative");
        require(menus[i].beginLine < form.lineCount(), "a menu begins on a line of the form");
        if (i > 0)
            require(menus[i].beginLine > menus[i - 1].beginLine, "menus come in file order");
        if (menus[i].level == 0)
            ++topLevelCount;
    }
    require(scan.topLevel().size() == topLevelCount, "every level-0 menu is a top-level menu");
    std::size_t items = 0;
    for (std::size_t position = 0; position < scan.topLevel().size(); ++position) {
        require(menus[scan.topLevel()[position]].level == 0, "a top-level menu is at level 0");
        items += scan.itemsOf(position).size();
    }
    // Menus ahead of the first level-0 one belong to no top-level menu, and front() is their
    // count. For levels 1, 0, 1, 2, 0, 1 the first top-level index is 1, there are 2 top-level
    // menus with 2 and 1 items, and 3 + 2 + 1 gives all 6.
    if (!scan.topLevel().empty())
        require(items + scan.topLevel().size() + scan.topLevel().front() == menus.size(),
                "the top-level menus and their items are all the menus from the first top-level one on");
    // The position one past the end has to be answered with an empty result, not with an access
    // beyond the list.
    require(scan.itemsOf(scan.topLevel().size()).empty(), "past the last top-level menu there are no items");
    if (const auto cut = scan.cutMenu())
        require(*cut < menus.size(), "a cut menu is one of the menus");
}

// Returns the import of every menu, which the carry-over check goes on with.
FormMenuImport checkImports(const FormMenuScan& scan) {
    // A refused import returns an empty result. The carry-over check then still runs, with just
    // the heads that fuzzFormImport adds from the procedure index.
    auto taken = importAllMenus(scan);
    if (!taken) {
        require(mentions(taken.error().message, kFormName), "an import refusal names the form", taken.error().message);
        return {};
    }
    FormMenuImport all = std::move(taken).value();
    require(all.rows.size() == scan.menus().size() && all.List7.size() == all.rows.size(),
            "taking them all gives one row and one head per menu");
    const std::size_t lookups = std::min(scan.topLevel().size(), kMaxTopLevelLookups);
    for (std::size_t position = 0; position < lookups; ++position) {
        const auto one = importTopLevelMenu(scan, position);
        // Success of the whole import is known at this point, so a refusal of any single menu
        // would contradict it.
        require(one.ok(), "a menu of a form that can be imported whole can be imported alone");
        const FormMenuImport& chosen = *one;
        require(chosen.rows.size() == scan.itemsOf(position).size() && chosen.List7.size() == chosen.rows.size(),
                "a chosen menu gives one row and one head per item");
        const std::string& name = scan.menus()[scan.topLevel()[position]].name;
        // Names may repeat, so the search may stop at an earlier menu: with the same name at
        // positions 0 and 2, looking it up for position 2 may give 0. It may not give a later one.
        const auto found = findTopLevelMenu(scan, name);
        require(found && *found <= position, "a top-level menu is found by its name");
        // The found menu must bear exactly this spelling. If a looser match stands at position 0
        // and the exact name at position 1, the answer has to be 1.
        require(scan.menus()[scan.topLevel()[*found]].name == name, "the name as it stands is found first");
        require(countTopLevelMenusNamed(scan, name) >= 1, "a menu counts itself");
    }
    MenuStructure structure;
    // The rows are copied, not moved, because all is still compared below and returned to the
    // caller.
    structure.setRows(all.rows);
    structure.setIdentity(MapIdentity{"0123456789", kFormName, kFormName});
    CheckVarCounter counter;
    // An imported structure need not be sound, so only the record count is required. The validator
    // is run on it as well, but its findings are dropped.
    require(DeriveConstructRecords(structure, counter).records.size() == all.rows.size(), "one record per row");
    (void)validateStructure(structure);
    return all;
}

// Relies on head lines rising strictly, which also means that no two procedures share a head line.
void checkProcedureIndex(const FormFile& form, const ClickProcedureIndex& index) {
    std::size_t previousHead = 0;
    for (std::size_t i = 0; i < index.procedures().size(); ++i) {
        const SubProcedure& procedure = index.procedures()[i];
        require(i == 0 || procedure.headLine > previousHead, "procedures come in file order");
        previousHead = procedure.headLine;
        // An unclosed body may run to the end of the form, where endLine equals the line count.
        // The rule on End Sub below is therefore asked only of closed procedures.
        require(procedure.headLine <= procedure.endLine && procedure.endLine <= form.lineCount(),
                "a procedure's body lies in the form");
        require(!procedure.closed || vbtext::isEndSubLine(form.line(procedure.endLine)),
                "a closed body ends at End Sub");
        // Several procedures may have the same name. The index must then return the earliest, so
        // its head line is at most that of the procedure at hand.
        const SubProcedure* first = index.find(procedure.name);
        require(first && first->headLine <= procedure.headLine, "a procedure is found by its name, first one first");
    }
}

// The carried-code file is read back as the generator reads it: each head that got a block finds the
// body the form holds under its procedure.
void checkSuckedCode(const FormFile& form, const ClickProcedureIndex& index, const std::vector<std::string>& List7) {
    const CarriedCodeText written = buildVBMenuSuckedCode(form, index, List7);
    for (const std::string& warning : written.warnings)
        require(mentions(warning, kFormName), "a carry-over warning names the form", warning);
    // Reads the freshly built bytes with the same class that checkProcedureBodies tests on raw
    // input, so writer and reader are checked against each other.
    const CarriedCode carried = CarriedCode::procedureBodies(written.bytes);
    const std::size_t checked = std::min(List7.size(), kMaxKeys);
    for (std::size_t i = 0; i < checked; ++i) {
        const std::string& head = List7[i];
        constexpr std::string_view start = "Private Sub ";
        // Heads of another shape are passed over, since no procedure name can be cut out of them.
        if (!head.starts_with(start) || !head.ends_with("()") || head.size() < start.size() + 2)
            continue;
        // Cuts the name out from between the fixed start and the parentheses. "Private Sub
        // mnuOpen_Click()" has 27 characters, the start takes 12 and the end 2, so the 13
        // characters from position 12 are "mnuOpen_Click".
        const SubProcedure* procedure = index.find(head.substr(start.size(), head.size() - start.size() - 2));
        // A head here always ends in empty parentheses, so a procedure with parameters is not
        // expected to have a block under it.
        if (!procedure || procedure->hasParameters)
            continue;
        const auto block = carried.find(head);
        require(block.has_value(), "a carried procedure is found by its head", head);
        const auto body = carried.bodyOf(*block);
        require(body.size() == procedure->endLine - procedure->headLine - 1, "a carried body keeps its length", head);
        for (std::size_t line = 0; line < body.size(); ++line) {
            require(body[line] == form.line(procedure->headLine + 1 + line), "a carried body keeps its lines", head);
            require(!vbtext::isEndSubLine(body[line]), "a carried body holds no End Sub", head);
        }
    }
}

} // namespace

// Follows the order of an import: the menus are scanned, taken as rows and heads, and then matched
// with the form's procedures. The same form object serves all the steps.
void fuzzFormImport(std::string_view bytes) {
    const FormFile form = FormFile::fromBytes(bytes, kFormName);
    const FormMenuScan scan = FormMenuScan::of(form);
    checkScan(form, scan);
    std::vector<std::string> List7 = checkImports(scan).List7;

    const ClickProcedureIndex index = ClickProcedureIndex::of(form);
    checkProcedureIndex(form, index);
    // Adds a head for every procedure in the form, so bodies are carried and compared even when no
    // menu refers to them. They come after the import's own heads, and checkSuckedCode looks at
    // the first kMaxKeys of the joined list.
    for (const SubProcedure& procedure : index.procedures())
        List7.push_back("Private Sub " + procedure.name + "()");
    checkSuckedCode(form, index, List7);
}

// --- carried code ----------------------------------------------------------------------------------

namespace {

// Tells whether the line ends with the path in parentheses. For "Case 5 '(a,b)" with 13 characters
// and the path "a,b", the opening parenthesis is expected at 13 - 3 - 2 = 8 and the path at 9. The
// length test comes first because the unsigned subtractions would wrap on a shorter line.
bool endsWithCaseKey(std::string_view line, std::string_view path) {
    return line.size() >= path.size() + 2 && line.ends_with(")") && line[line.size() - path.size() - 2] == '(' &&
           line.substr(line.size() - path.size() - 1, path.size()) == path;
}

// For each line, the first line at or after it that ends a block; lines.size() when none does.
template <class EndsBlock>
std::vector<std::size_t> blockEnds(const std::vector<std::string_view>& lines, EndsBlock endsBlock) {
    std::vector<std::size_t> ends(lines.size() + 1, lines.size());
    for (std::size_t i = lines.size(); i-- > 0;)
        ends[i] = endsBlock(lines[i]) ? i : ends[i + 1];
    return ends;
}

// Has to run before checkNothingIsLost, which uses these line numbers as indexes without testing
// them again.
void checkDispatchSection(const std::vector<std::string_view>& lines, const DispatchSection& dispatch) {
    require(dispatch.end == lines.size() || vbtext::isEndSubLine(lines[dispatch.end]),
            "the dispatch ends at End Sub or with the file");
    for (std::size_t i = 0; i < dispatch.caseLines.size(); ++i) {
        const std::size_t line = dispatch.caseLines[i];
        require(i == 0 || line > dispatch.caseLines[i - 1], "Case lines come in file order");
        require(line < dispatch.end, "a Case line lies in the dispatch");
        // The line is split into statements and only the first is looked at, so further statements
        // may follow the Case on the same line.
        const auto statements = vbtext::statementsOf(lines[line]);
        require(!statements.empty() && vbtext::startsWithKeywords(statements.front(), {"Case"}),
                "a Case line begins with the keyword Case", lines[line]);
    }
    if (dispatch.endSelect) {
        require(*dispatch.endSelect < dispatch.end, "the End Select lies in the dispatch");
        // Equality is allowed, as one line may hold both the last Case and the End Select.
        require(dispatch.caseLines.empty() || dispatch.caseLines.back() <= *dispatch.endSelect,
                "no Case line follows the End Select");
    }
}

using LineCounts = std::unordered_map<std::string, long>;

// Adds to or takes from a balance kept per line text. A text not seen before starts at 0, so its
// count may go below zero.
void countLines(LineCounts& counts, const auto& lines, long by) {
    for (const auto& line : lines)
        counts[std::string(line)] += by;
}

// Asks about one line by viewing it as a span of length one. The span points at the parameter and
// is used only during this call.
bool isHandWritten(std::string_view line) {
    return holdsHandWrittenCode(std::span<const std::string_view>(&line, 1));
}

// Whatever the file, every line the user wrote lands in a body that a Case took or in the set-aside
// code; only the generated lines (the dispatch's Case and End Select lines, the placeholder, the
// procedure's End Sub) may go.
void checkNothingIsLost(const CarriedCode& carried, const std::vector<CarriedBlock>& taken) {
    const auto& lines = carried.lines();
    const DispatchSection& dispatch = carried.dispatch();
    // Counts by text, not by position: each hand-written line of the dispatch adds one, and each
    // line found in a taken body or the set-aside code takes one away. A line written twice, taken
    // once and set aside once, ends at 2 - 1 - 1 = 0.
    LineCounts missing;
    std::vector<bool> generated(lines.size(), false);
    for (const std::size_t line : dispatch.caseLines)
        generated[line] = true;
    if (dispatch.endSelect)
        generated[*dispatch.endSelect] = true;
    // Stops before dispatch.end, so the closing End Sub and whatever follows the procedure are not
    // demanded back.
    for (std::size_t i = 0; i < dispatch.end; ++i)
        if (!generated[i] && isHandWritten(lines[i]))
            ++missing[std::string(lines[i])];
    for (const CarriedBlock& block : taken)
        countLines(missing, carried.bodyOf(block), -1);
    // Depends on the state of carried after the takes, so this check must come after the last call
    // to take.
    countLines(missing, splitLines(orphanedCodeOf(carried).bytes), -1);
    // Only a positive count means a lost line. Negative counts are expected, because kept bodies
    // and set-aside text also hold lines that were never added to the balance.
    for (const auto& [line, count] : missing)
        require(count <= 0, "every hand-written line of the dispatch is kept", line);
}

void checkCaseBranches(std::string_view bytes) {
    CarriedCode carried = CarriedCode::caseBranches(bytes);
    const auto& lines = carried.lines();
    const DispatchSection& dispatch = carried.dispatch();
    checkDispatchSection(lines, dispatch);
    std::vector<std::string> keys;
    // Builds the keys from the input itself, since guessed paths would hardly ever match. Each
    // opening parenthesis in a line gives one: "Case 3 '(a(b)" yields "a(b" and "b", and both must
    // be found, as only the end of the line is compared.
    for (const std::size_t head : dispatch.caseLines) {
        const std::string_view line = lines[head];
        if (!line.ends_with(")"))
            continue;
        for (std::size_t open = line.find('('); open != std::string::npos && keys.size() < kMaxKeys;
             open = line.find('(', open + 1))
            keys.emplace_back(line.substr(open + 1, line.size() - open - 2));
    }
    // Added after the bound is applied, so a key meant to miss is tried however many Case lines
    // there are. It also keeps the list from being empty.
    keys.push_back("no such path");
    std::vector<CarriedBlock> taken;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::string& key = keys[k];
        // The plain search: the first Case line whose end matches the key, or no value. It looks
        // at all Case lines each time and takes no account of earlier takes.
        std::optional<std::size_t> expected;
        for (std::size_t i = 0; i < dispatch.caseLines.size() && !expected; ++i)
            if (endsWithCaseKey(lines[dispatch.caseLines[i]], key))
                expected = i;
        // Every other key is taken, so that some blocks stay behind to be set aside.
        const auto block = k % 2 == 0 ? carried.take(key) : carried.find(key);
        // Because the search ignores earlier takes, a key that repeats must still be found after
        // its block was taken. Taking marks a block as used but may not hide it.
        require(block.has_value() == expected.has_value(), "a Case branch is found when a search finds it", key);
        if (!block)
            continue;
        require(block->headLine == dispatch.caseLines[*expected], "the first Case branch of a path is found", key);
        require(block->endLine == dispatch.blockEnd(*expected), "a Case block ends at the next Case or End Select",
                key);
        if (k % 2 == 0)
            taken.push_back(*block);
    }
    // Blocks are told apart by their head line, which is unique to each.
    for (const CarriedBlock& unused : carried.unusedBlocks())
        require(std::none_of(taken.begin(), taken.end(),
                             [&](const CarriedBlock& block) { return block.headLine == unused.headLine; }),
                "a taken block is not unused");
    checkNothingIsLost(carried, taken);
}

// Uses the input's own lines as keys, whatever they contain, so any line can play the part of a
// procedure head and every key has a match.
void checkProcedureBodies(std::string_view bytes) {
    CarriedCode carried = CarriedCode::procedureBodies(bytes);
    const auto& lines = carried.lines();
    const std::size_t keys = std::min(lines.size(), kMaxKeys);
    const auto ends = blockEnds(lines, [](std::string_view line) { return vbtext::isEndSubLine(line); });
    for (std::size_t k = 0; k < keys; ++k) {
        const std::string_view key = lines[k];
        // The search always succeeds, because the key is one of the lines. For a text that repeats
        // it gives the first occurrence, which may lie above line k.
        const std::size_t expected =
            static_cast<std::size_t>(std::find(lines.begin(), lines.end(), key) - lines.begin());
        const auto block = carried.take(key);
        require(block && block->headLine == expected, "a procedure is found at the first line equal to its head", key);
        // The search for the end starts one line below the head. When the head is itself an End
        // Sub line, its body therefore runs to the next one, or to the end of the file.
        require(block->endLine == ends[expected + 1], "a procedure body ends at End Sub", key);
    }
    const auto blocks = carried.blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        require(blocks[i].firstLine == blocks[i].headLine + 1 && blocks[i].endLine <= lines.size(),
                "a block lies in the file");
        // The line that ends one block may not serve as the head of the next, so two blocks never
        // overlap.
        if (i > 0)
            require(blocks[i].headLine > blocks[i - 1].endLine, "blocks follow one another");
    }
}

} // namespace

// Reads the same bytes in both ways. Each check builds its own CarriedCode, so blocks taken by the
// first have no effect on the second.
void fuzzCarriedCode(std::string_view bytes) {
    checkCaseBranches(bytes);
    checkProcedureBodies(bytes);
}

// --- replacement code ------------------------------------------------------------------------------

namespace {

// The identifier the form's first identification comment names, so that most inputs reach the
// search for "Select Case menusel" and "End Sub".
std::optional<std::string> namedIdentifier(const FormFile& form) {
    // A comment with nothing but spaces after its start does not end the search; the next one is
    // tried. Spaces are removed only in front, so trailing ones stay part of the identifier.
    for (const std::string_view line : form.lines())
        if (line.starts_with(kMenuIdentificationStart)) {
            std::string_view rest = line.substr(std::string_view(kMenuIdentificationStart).size());
            while (!rest.empty() && rest.front() == ' ')
                rest.remove_prefix(1);
            if (!rest.empty())
                return std::string(rest);
        }
    return std::nullopt;
}

void checkReplacement(const FormFile& form, const std::string& identifier) {
    auto code = findReplacementCode(form, identifier);
    if (!code) {
        require(code.error().code == ErrorCode::Refused && !code.error().message.empty(), "a search refuses clearly",
                code.error().message);
        return;
    }
    // Reached only when code was found, so this states that the empty identifier has to be
    // refused.
    require(!identifier.empty(), "an empty identifier is never found");
    for (const std::string& warning : code->warnings)
        require(mentions(warning, kFormName), "a replacement warning names the form", warning);
    const auto taken = splitLines(code->bytes);
    // The closing End Sub is demanded only of a result without warnings. Even with warnings, the
    // loop below forbids an End Sub anywhere but on the last line.
    if (code->warnings.empty())
        require(!taken.empty() && vbtext::isEndSubLine(taken.back()), "the code ends with its End Sub");
    for (std::size_t i = 0; i < taken.size(); ++i) {
        require(i + 1 == taken.size() || !vbtext::isEndSubLine(taken[i]), "only the last line ends the procedure",
                taken[i]);
        require(!vbtext::procedureHeadOf(taken[i]), "the code holds no procedure head", taken[i]);
    }
    const auto& lines = form.lines();
    require(taken.size() <= lines.size(), "the code is taken from the form");
    if (taken.empty())
        return;
    // The code is the tail of the form after some "Select Case menusel" line, cut at an End Sub.
    const auto start = std::find(lines.begin(), lines.end(), kSelectCaseLine);
    require(start != lines.end(), "the code follows a Select Case line");
    // Tries each matching line in turn, as the form may hold several and the code may follow any
    // of them. The length test guards std::equal from running past the form: with 10 lines and a
    // match at index 6, only 10 - 6 - 1 = 3 lines remain to compare.
    for (auto it = std::find(start, lines.end(), kSelectCaseLine); it != lines.end();
         it = std::find(it + 1, lines.end(), kSelectCaseLine))
        if (static_cast<std::size_t>(lines.end() - it - 1) >= taken.size() &&
            std::equal(taken.begin(), taken.end(), it + 1))
            return;
    // Reached when no Select Case line is followed by the returned lines.
    broken("the code is the form's text after a Select Case line", code->bytes);
}

} // namespace

// Searches for the identifier as named, for the same one without its first character, and for an
// empty one. The name always has at least one character here, so substr(1) stays in range; a name
// of one character gives the empty text.
void fuzzReplacementCode(std::string_view bytes) {
    const FormFile form = FormFile::fromBytes(bytes, kFormName);
    const std::string named = namedIdentifier(form).value_or("0123456789");
    checkReplacement(form, named);
    checkReplacement(form, named.substr(1));
    checkReplacement(form, "");
}

// --- resource scripts ------------------------------------------------------------------------------

namespace {

// Relies on decodeUtf8 moving pos past each character it accepts; the loop ends at the end of the
// text or at the first sequence it rejects.
bool wellFormedUtf8(const std::string& text) {
    std::size_t pos = 0;
    while (pos < text.size())
        if (!decodeUtf8(text, pos))
            return false;
    return true;
}

void checkMenuItems(const MenuResource& menu) {
    const ResourceMenuItem* previous = nullptr;
    for (const ResourceMenuItem& item : menu.items) {
        require(item.level >= 0 && item.level < kMaxResourceMenuDepth, "an item's level is within the bound",
                item.caption);
        // The first item must be at level 0. After a popup at level 2 the next item may be at
        // level 3, after a plain item at level 2 at most. Going back up by several levels at once
        // is allowed.
        const int deepest = previous ? previous->level + (previous->popup ? 1 : 0) : 0;
        require(item.level <= deepest, "an item is one level below a POPUP at most", item.caption);
        require(!previous || item.line >= previous->line, "items come in line order", item.caption);
        require(item.line >= menu.line, "items follow their menu's name", item.caption);
        require(wellFormedUtf8(item.caption), "a caption is UTF-8", item.caption);
        // The length of 3 is given because the set includes a null character, at which a plain C
        // string would end.
        require(item.caption.find_first_of(std::string("\t\x08\0", 3)) == std::string::npos,
                "a caption ends before its accelerator text", item.caption);
        if (item.separator)
            require(item.caption.empty() && !item.popup && !item.checked && !item.radio && !item.bold,
                    "a separator is only a separator", item.caption);
        previous = &item;
    }
}

// The rows an import makes can be saved as a map file and read back unchanged, and derived.
void checkRows(const ResourceScript& script, const CodePage& codePage) {
    // The items of all menus are joined into one list, and the rows made from it are compared with
    // it by position.
    const std::vector<ResourceMenuItem> items = itemsOfAllMenus(script);
    const auto converted = menuItemsOf(items, kScriptName, codePage);
    if (!converted) {
        const std::string& message = converted.error().message;
        // A refusal counts as proper only if its message matches one of these wordings, so
        // rewording one in the import means changing it here too.
        require(converted.error().code == ErrorCode::Refused &&
                    (mentions(message, "row ") || mentions(message, "rows, and a map file holds at most") ||
                     mentions(message, "more than a map file may hold")),
                "a refused import names its rows or says how many", message);
        return;
    }
    const std::vector<MenuItem>& imported = *converted;
    require(imported.size() == items.size(), "one row per item");
    std::vector<StructureRow> rows;
    for (const MenuItem& item : imported)
        rows.push_back(codesOf(item));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        require(rows[i].TypeCode.size() == 3 && rows[i].StateCode.size() == 3 && rows[i].PictureFlag == "No",
                "a row has full codes", rows[i].IndentedCaption);
        // LevelOf sees only the indented caption, so items whose own caption begins with a hyphen
        // are left out of the comparison.
        if (!items[i].caption.starts_with("-"))
            require(LevelOf(rows[i].IndentedCaption) == items[i].level, "a row keeps its item's level",
                    rows[i].IndentedCaption);
    }
    const std::string written = formatMapFile(imported, BehaviourSettings{}, "0123456789");
    auto again = parseMapFile(written, kMapName, BehaviourSettings{});
    require(again.ok(), "imported rows can be saved and read again", again ? "" : again.error().message);
    // Unlike fuzzMapFile, this makes no exception for texts with a double quote: whatever
    // menuItemsOf accepts has to survive the map file.
    require(again->rows == imported, "imported rows survive a map file");
    MenuStructure structure;
    structure.setRows(imported);
    structure.setIdentity(MapIdentity{"0123456789", kScriptName, kScriptName});
    checkDerivation(structure);
}

void checkScript(std::string_view bytes, const CodePage& codePage) {
    const auto script = readResourceScript(bytes, kScriptName, codePage);
    if (!script) {
        const std::string& message = script.error().message;
        require(script.error().code == ErrorCode::Format, "a script fault is a format error", message);
        // The line number is expected directly after this text, so the wording must agree with the
        // reader's message. The other accepted message, about size, needs no line.
        const std::string start = std::string("The resource script \"") + kScriptName + "\" cannot be read at line ";
        if (message.starts_with(start)) {
            // Reading stops at the first character that is no digit. Without any digit the result
            // is 0, which the lower bound below rejects.
            const std::size_t line = std::strtoul(message.c_str() + start.size(), nullptr, 10);
            // One more than the number of line feeds, so a text ending in one still allows a fault
            // on the empty line after it.
            const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
            require(line >= 1 && line <= lines, "a script fault names a line of the script", message);
        } else {
            require(mentions(message, "is too large"), "a script error names the script and a line", message);
        }
        return;
    }
    std::size_t previousLine = 0;
    for (const MenuResource& menu : script->menus) {
        require(menu.line >= previousLine, "menus come in line order", menu.name);
        previousLine = menu.line;
        require(!menuResourceTitle(menu).empty(), "a menu has a title", menu.name);
        checkMenuItems(menu);
    }
    checkRows(*script, codePage);
}

} // namespace

// The default code page decides how bytes beyond ASCII are read. Windows-1252 uses one byte per
// character while 932 also has two-byte characters, so the same input takes different paths.
void fuzzResourceScript(std::string_view bytes) {
    (void)looksLikeResourceScript(bytes);
    checkScript(bytes, CodePage::windows1252());
    checkScript(bytes, *CodePage::byName("932"));
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<FuzzTarget>& fuzzTargets() {
    static const std::vector<FuzzTarget> targets = {
        {"fuzz_map_file", fuzzMapFile},
        {"fuzz_form_import", fuzzFormImport},
        {"fuzz_carried_code", fuzzCarriedCode},
        {"fuzz_replacement_code", fuzzReplacementCode},
        {"fuzz_resource_script", fuzzResourceScript},
    };
    return targets;
}

} // namespace mz::fuzz
