#include "codegen/GeneratorSteps.h"

#include "codegen/ItemFlagTexts.h"
#include "core/StructureValidator.h"
#include "core/TextFile.h"
#include "core/WorkDatabase.h"

namespace mz::generator {

namespace {

constexpr const char* kNoRowsMessage = " No items in list box, ending....";
constexpr const char* kNotSavedMessage =
    "Structure is not saved jet, save it and then countinue. If the structure was sucked from vb menus, repeat the "
    "whole process again, starting from sucking. ";

} // namespace

std::string dashLine(std::size_t hyphens) {
    return "'" + std::string(hyphens, '-');
}

std::optional<std::string> refusalMessage(const MenuStructure& structure, const CodePage& codePage) {
    if (structure.empty())
        return kNoRowsMessage;
    if (structure.mapFileUniqueID().empty())
        return kNotSavedMessage;
    if (const auto problems = validateStructure(structure, codePage); !problems.empty())
        return structureRefusalMessage(problems);
    return std::nullopt;
}

GeneratorOutcome refusedOutcome(std::string message, const std::string& thirdButtonCaption) {
    GeneratorOutcome outcome;
    outcome.kind = GeneratorOutcome::Kind::Refused;
    outcome.message = std::move(message);
    outcome.thirdButtonCaption = thirdButtonCaption;
    return outcome;
}

void storeConstructRecords(const std::filesystem::path& appFolder, const std::vector<WorkTableRow>& rows,
                           std::vector<std::string>& warnings) {
    const auto warn = [&](const Error& error) {
        warnings.push_back(error.message + " The code was generated all the same; the work table was not filled.");
    };
    auto database = WorkDatabase::open(appFolder);
    if (!database) {
        warn(database.error());
        return;
    }
    if (auto stored = database->replaceConstructRecords(rows); !stored)
        warn(stored.error());
}

Status writeOutputFiles(const std::filesystem::path& appFolder, const std::vector<OutputFile>& files) {
    for (const auto& file : files)
        if (auto written = writeFileAtomically(appFolder / file.name, file.bytes); !written)
            return written;
    return success();
}

bool isCommand(const ConstructRecord& record) {
    return !record.isSeparator() && record.ItemSubMenu == 0;
}

} // namespace mz::generator

namespace mz::generator {

void addMenuVariables(TextBuilder& text, int topMenuNum, int& count) {
    text.add("' Handles to the popup menus to display");
    for (int m = 1; m <= topMenuNum; ++m)
        text.add("Dim hPopupMenu", std::to_string(m), " As Long");
    text.add("Dim mii1 As MENUITEMINFO ' Structure that will describe menu items");
    text.add("Dim curpos As POINT_TYPE  ' holds the current mouse coordinates");
    text.add("Dim menusel As Long       ' ID of what the user selected in the popup menu");
    text.add("Dim retval As Long        ' generic return value");
    count += topMenuNum + 4;
}

void addItemBlock(TextBuilder& text, const ConstructRecord& record, const std::string& checkVariable,
                  const std::string& insert) {
    text.add("With mii1'(", record.CompletePath, ")");
    text.add(".fType =", itemTypeText(record));
    if (isCheckable(record))
        text.add(".fState =", itemStateText(record.flags), " Or IIf( ", checkVariable, ", ", " MFS_CHECKED", ", ",
                 " MFS_UNCHECKED", ")");
    else
        text.add(".fState =", itemStateText(record.flags));
    text.add(".wID =", std::to_string(record.ItemMagicNum));
    text.add(".dwTypeData =\"", record.Caption, "\"");
    text.add(".cch = Len(\"", record.Caption, "\")");
    if (record.ItemSubMenu > 0)
        text.add(".hSubMenu = hPopupMenu", std::to_string(record.ItemSubMenu));
    else
        text.add(".hSubMenu = 0");
    text.add("End With");
    text.add(insert);
    text.add("");
}

std::string insertLine(const std::string& menuName, const std::string& place) {
    return "retval = InsertMenuItem(" + menuName + "," + place + ",1, mii1" + ")";
}

bool hasPictures(const std::vector<ConstructRecord>& records) {
    for (const auto& record : records)
        if (record.flags.hasPicture())
            return true;
    return false;
}

std::vector<std::string> bitmapLines(const std::vector<ConstructRecord>& records, const std::string& array) {
    std::vector<std::string> lines;
    forEachPicture(records, [&](const ConstructRecord& record, int index, bool pair) {
        // With a pair the first element is the unchecked picture, the second the checked one.
        const int checkedIndex = pair ? index + 1 : index;
        lines.push_back("retval = SetMenuItemBitmaps(" + record.MenuName + "," + std::to_string(record.ItemMagicNum) +
                        ",1, " + array + "(" + std::to_string(index) + ")," + array + "(" +
                        std::to_string(checkedIndex) + "))");
    });
    return lines;
}

std::string picturesCommentText(const std::vector<ConstructRecord>& records, const std::string& array) {
    TextBuilder text;
    text.add("'You have choosen to have some pics on your menu");
    text.add("'so you have to put following array of picture controls into your projects.");
    text.add("'Comments which picture fits into specific array element are allso here.");
    forEachPicture(records, [&](const ConstructRecord& record, int index, bool pair) {
        if (pair) {
            text.add("'", array, "(", std::to_string(index), ")", " = (", record.CompletePath, ")", " ,When UnChecked");
            text.add("'", array, "(", std::to_string(index + 1), ")", " = (", record.CompletePath, ")",
                     " ,When Checked");
        } else {
            text.add("'", array, "(", std::to_string(index), ")", " = (", record.CompletePath, ")");
        }
    });
    return text.take();
}

} // namespace mz::generator
