#pragma once

#include "core/CodePage.h"

#include <cstddef>
#include <string>
#include <vector>

namespace mz {

class FormFile;
class FormMenuScan;

/// A message the window shows in a message box with an OK button (the core never shows one). The
/// refusals that the readers return as errors (no identifier, no code of this structure found) are
/// shown with the title "Q.X. Menu Zindle " (kMessageTitle).
struct UserMessage {
    std::string title; ///< empty: the program's own title
    std::string text;  ///< UTF-8, its line breaks kept
};

/// The first entry of the import list, standing for every menu of the form.
inline constexpr const char* kTakeThemAllEntry = "'Take Them All'";

/// The label above the import list.
inline constexpr const char* kImportListLabel = "The following VB menus has been found. Select any of them or all.";

/// The form's first line is not "VERSION 5.00"; the import goes on after it.
UserMessage versionWarningMessage();

/// The form declares no top-level menu: the import list is not shown.
UserMessage noMenusFoundMessage();

/// The form ends inside the block of a menu (FormMenuScan::cutMenu): a warning, the import goes on.
/// formName is UTF-8; menuName (text of the code page) and beginLine (0-based) are the cut menu's.
UserMessage cutFormWarningMessage(const std::string& formName, const std::string& menuName, std::size_t beginLine,
                                  const CodePage& codePage = CodePage::windows1252());

/// The warnings a scanned form gives before its import list, in the order they are shown: the version
/// warning, then the warning of a form cut inside a menu. Empty for a sound VB6 form.
std::vector<UserMessage> scanWarnings(const FormFile& form, const FormMenuScan& scan,
                                      const CodePage& codePage = CodePage::windows1252());

/// After an import: the structure should be saved before the carried code is generated.
UserMessage importDoneMessage();

/// The explanation "Make replacement" shows before its file dialog.
UserMessage replacementExplanationMessage();

/// The window caption while the import list is open: "(" + form file name + ")" + " Q.X. Menu Zindle".
std::string importWindowCaption(const std::string& formFileName);

} // namespace mz
