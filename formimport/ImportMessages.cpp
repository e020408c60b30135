/*
 * Builds the texts the import shows to the user and returns them as values, leaving their display
 * to the caller. Most functions give one fixed message; scanWarnings picks those that apply to a
 * scanned form, and cutFormWarningMessage fills in the names and the line of a cut menu.
 */
#include "formimport/ImportMessages.h"

#include "core/CodePage.h"
#include "core/MessageTitle.h"
#include "formimport/FormFile.h"
#include "formimport/FormMenuScan.h"

namespace mz {

UserMessage versionWarningMessage() {
    return {kMessageTitle, "Probably wont work fine as it is not correct (vb 6.0) frm,  but hey why not try it anyway"};
}

UserMessage noMenusFoundMessage() {
    return {kMessageTitle, "No VB menus found in this frm !"};
}

UserMessage cutFormWarningMessage(const std::string& formName, const std::string& menuName, std::size_t beginLine,
                                  const CodePage& codePage) {
    return {kMessageTitle, "The form file \"" + formName + "\" ends inside the menu \"" + codePage.toUtf8(menuName) +
                               "\" begun at line " + std::to_string(beginLine + 1) +
                               ": the file seems cut short, so its last menus may lack items."};
}

// The scan must have been made from this same form: the file's name is taken from the form, but
// the menu and its line from the scan. Both warnings can apply at once.
std::vector<UserMessage> scanWarnings(const FormFile& form, const FormMenuScan& scan, const CodePage& codePage) {
    std::vector<UserMessage> warnings;
    if (scan.versionWarning())
        warnings.push_back(versionWarningMessage());
    // A form cut short lists its last menus without the items that were cut off.
    if (const auto cut = scan.cutMenu()) {
        // cutMenu() is an index into menus(), not a position in topLevel(), so the menu named may
        // be a nested one.
        const FormMenu& menu = scan.menus()[*cut];
        warnings.push_back(cutFormWarningMessage(form.displayName(), menu.name, menu.beginLine, codePage));
    }
    return warnings;
}

UserMessage importDoneMessage() {
    return {kTitleWithoutBlank,
            "To insure everything will work right,BEFORE GENERATING any CODE, save this structure to map file ! As "
            "you might noticed Vb Sucker button becomed enabled. Clicking it will generate structure code and at the "
            "same time suck in appropriate hand written code from frm. where vb menu exist."};
}

UserMessage replacementExplanationMessage() {
    // The empty title stands for the program's own title, as UserMessage defines it.
    return {"",
            "The purpose of this is to make replacement menu code for menu code that already exist in your project "
            "(in case u decided to change menu structure after you added tons of hand writen code). The code "
            "generated will contain allso your hand made code. The point is to replace code without mixing all up "
            "(at the same time enabling you to change items properties, adding items, deleting them...) and saving "
            "a lot of time. DO NOT CHANGE CAPTIONS OF PREVIOUSLY EXISTING ITEMS BEFORE RUNING THIS, because they are "
            "the orientation for this coding. Now select .frm file in which this menu already exist. New code will "
            "be generated."};
}

std::string importWindowCaption(const std::string& formFileName) {
    // For "Main.frm" the caption starts with "(Main.frm) ", followed by the title.
    return "(" + formFileName + ")" + " " + kTitleWithoutBlank;
}

} // namespace mz
