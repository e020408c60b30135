#include "codegen/GeneratorSteps.h"

#include "core/StructureValidator.h"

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

Status writeOutputSet(const std::filesystem::path& appFolder, const std::vector<OutputFile>& files,
                      const std::vector<ConstructRecord>& records, std::vector<std::string>& warnings) {
    auto written = writeFileSet(appFolder, files, &records);
    if (!written)
        return written.error();
    if (const auto& notStored = written->recordsNotStored)
        warnings.push_back(notStored->message + " The code was generated all the same; the work table was not filled.");
    return success();
}

bool isCommand(const ConstructRecord& record) {
    return record.Caption != kSeparatorCaption && record.ItemSubMenu == 0;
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
    text.add(".fType =", record.ItemType);
    if (isCheckable(record))
        text.add(".fState =", record.ItemState, " Or IIf( ", checkVariable, ", ", " MFS_CHECKED", ", ",
                 " MFS_UNCHECKED", ")");
    else
        text.add(".fState =", record.ItemState);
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
        if (record.Picture == "Yes")
            return true;
    return false;
}

std::vector<std::string> bitmapLines(const MenuStructure& structure, const std::vector<ConstructRecord>& records,
                                     const std::string& array) {
    std::vector<std::string> lines;
    forEachPicture(structure, records, [&](const ConstructRecord& record, int index, bool pair) {
        // With a pair the first element is the unchecked picture, the second the checked one.
        const int checkedIndex = pair ? index + 1 : index;
        lines.push_back("retval = SetMenuItemBitmaps(" + record.MenuName + "," + std::to_string(record.ItemMagicNum) +
                        ",1, " + array + "(" + std::to_string(index) + ")," + array + "(" +
                        std::to_string(checkedIndex) + "))");
    });
    return lines;
}

std::string picturesCommentText(const MenuStructure& structure, const std::vector<ConstructRecord>& records,
                                const std::string& array) {
    TextBuilder text;
    text.add("'You have choosen to have some pics on your menu");
    text.add("'so you have to put following array of picture controls into your projects.");
    text.add("'Comments which picture fits into specific array element are allso here.");
    forEachPicture(structure, records, [&](const ConstructRecord& record, int index, bool pair) {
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
