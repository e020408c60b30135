#pragma once

#include "codegen/Generators.h"
#include "core/Derivation.h"
#include "core/FileWrite.h"
#include "core/MenuStructure.h"
#include "core/Result.h"
#include "core/TextFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the popup menu and system menu generators share: their checks, the work table, the output
// files and the comment lines of generated code. Internal to codegen.
namespace mz::generator {

/// The comment lines of generated code: an apostrophe and `hyphens` hyphen-minus characters.
std::string dashLine(std::size_t hyphens);
inline constexpr std::size_t kDashA = 122;
inline constexpr std::size_t kDashB = 123;
inline constexpr std::size_t kDashC = 60;
inline constexpr std::size_t kDashD = 96;

/// The refusal message for a structure that cannot be generated, in the order the checks run: no
/// rows, no identifier, then the structure's own rules (rows quoted from the code page). Nothing when
/// it can be generated.
std::optional<std::string> refusalMessage(const MenuStructure& structure, const CodePage& codePage);

/// The code page a run's context names (windows-1252 when it names none).
inline const CodePage& codePageOf(const GeneratorContext& context) {
    return context.codePage ? *context.codePage : CodePage::windows1252();
}

/// A refused run: the message, every viewer button disabled, the third one captioned as given.
GeneratorOutcome refusedOutcome(std::string message, const std::string& thirdButtonCaption);

/// One file of the output set and its bytes.
using OutputFile = FileInSet;

/// Writes the files of a run and its records in the work table as one (writeFileSet): all of them
/// become the new ones, or none does. A work database that cannot be used (a foreign my.mdb, a locked
/// file) does not stop the run: its message becomes a warning and the files are written. The error
/// names the file that could not be written.
Status writeOutputSet(const std::filesystem::path& appFolder, const std::vector<OutputFile>& files,
                      const std::vector<ConstructRecord>& records, std::vector<std::string>& warnings);

/// Sets the main window's counter back to 0 when a run that has numbered its check marks ends,
/// however it ends.
class CounterReset {
public:
    explicit CounterReset(CheckVarCounter& counter) : m_counter(counter) {}
    CounterReset(const CounterReset&) = delete;
    CounterReset& operator=(const CounterReset&) = delete;
    ~CounterReset() { m_counter.reset(); }

private:
    CheckVarCounter& m_counter;
};

/// True for a record with a check mark (its Checked is set).
inline bool isCheckable(const ConstructRecord& record) {
    return !record.Checked.empty();
}

/// True for a record that gets a Case: neither a separator nor an item that opens a submenu.
bool isCommand(const ConstructRecord& record);

/// "' Handles to the popup menus to display", one handle variable per popup menu and the four
/// variables of the menu code. Adds the code lines it wrote to `count`.
void addMenuVariables(TextBuilder& text, int topMenuNum, int& count);

/// The block that describes one item and inserts it: ten lines, nine of them code.
/// `checkVariable` is the item's check-state variable (used only for a checkable record).
void addItemBlock(TextBuilder& text, const ConstructRecord& record, const std::string& checkVariable,
                  const std::string& insertLine);

/// The "retval = InsertMenuItem(...)" line that puts an item at its place by position.
std::string insertLine(const std::string& menuName, const std::string& place);

/// Visits the pictured records in row order with the first element of the picture box array that each
/// takes and whether it takes a pair (two elements, the unchecked picture first).
template <class Visit>
void forEachPicture(const MenuStructure& structure, const std::vector<ConstructRecord>& records, Visit visit) {
    int index = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].Picture != "Yes")
            continue;
        const bool pair = hasPicturePair(structure.row(static_cast<int>(i)));
        visit(records[i], index, pair);
        index += pair ? 2 : 1;
    }
}

/// The SetMenuItemBitmaps lines of the pictured records, one per record in row order; a picture pair
/// takes two consecutive elements of the picture box array. `array` is the array as the code names it.
std::vector<std::string> bitmapLines(const MenuStructure& structure, const std::vector<ConstructRecord>& records,
                                     const std::string& array);

/// The picture note: which picture belongs in which element of the array named `array`.
std::string picturesCommentText(const MenuStructure& structure, const std::vector<ConstructRecord>& records,
                                const std::string& array);

/// True when some record shows a picture.
bool hasPictures(const std::vector<ConstructRecord>& records);

} // namespace mz::generator
