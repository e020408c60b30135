#pragma once

#include "core/CodePage.h"
#include "core/MenuItem.h"
#include "core/Result.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mz {

/// The largest resource script the reader takes.
inline constexpr std::size_t kMaxResourceScriptBytes = 16 * 1024 * 1024;

/// The deepest nesting of POPUPs the reader takes: a row costs four bytes of indent per level, so
/// the bound keeps the rows of any script linear in its size.
inline constexpr int kMaxResourceMenuDepth = 64;

enum class MenuResourceKind { Menu, MenuEx };

/// One POPUP or MENUITEM of a menu resource, as the script states it.
struct ResourceMenuItem {
    int level = 0;       ///< 0 for the items directly in the resource, one more per POPUP around it
    std::string caption; ///< UTF-8, escapes decoded, the accelerator text from its \t or \a on dropped
    bool separator = false;
    bool popup = false; ///< a POPUP: the items after it one level deeper are its submenu
    bool checked = false;
    bool radio = false; ///< MFT_RADIOCHECK: a check mark drawn as a radio button
    /// INACTIVE (MF_DISABLED) shows it as usual but it cannot be chosen; GRAYED shows it grayed as well
    Availability availability = Availability::Enabled;
    ColumnBreak columnBreak = ColumnBreak::None; ///< MENUBARBREAK draws a bar between the columns, MENUBREAK none
    bool bold = false;                           ///< MFS_DEFAULT: the menu's default item
    std::size_t line = 0;                        ///< 1-based line of its statement

    bool operator==(const ResourceMenuItem&) const = default;
};

/// A MENU or MENUEX resource of a script.
struct MenuResource {
    std::string name;               ///< as the script names it (UTF-8): "IDR_MAIN", "101", "MENU"
    std::optional<unsigned> number; ///< the name as a number, when it is one
    MenuResourceKind kind = MenuResourceKind::Menu;
    std::string language; ///< its LANGUAGE arguments as written, "LANG_GERMAN, SUBLANG_GERMAN"; empty when none applies
    std::size_t line = 0; ///< 1-based line of its name
    std::vector<ResourceMenuItem> items; ///< every item in script order, each POPUP followed by its own
};

/// The menus of a Windows resource script.
struct ResourceScript {
    std::string displayName;         ///< how messages name the script (UTF-8)
    std::vector<MenuResource> menus; ///< in script order
    /// What the user should know about the reading (UTF-8): the included files that were not read,
    /// the conditions that left menu items out, names whose value is unknown.
    std::vector<std::string> notes;
};

/// How much of a file's start the detection looks at: a script shows what it is within its first lines.
inline constexpr std::size_t kResourceScriptDetectionBytes = 64 * 1024;

/// True when the bytes are a Windows resource script rather than a VB6 form or other text: UTF-16
/// with or without a byte order mark, UTF-8 with one, or code-page text, in which a line begins
/// with a resource statement ("name MENU", "name MENUEX", "name DIALOG", "STRINGTABLE", "LANGUAGE",
/// "#pragma code_page", ...). A form ("VERSION 5.00", "Begin VB.Form") is never one.
bool looksLikeResourceScript(std::string_view bytes);

/// True when the bytes begin as a VB form does: a first line "VERSION n.nn", or a "Begin VB." line
/// within the first kResourceScriptDetectionBytes. Such a file is never a script, whatever its name.
bool looksLikeVbForm(std::string_view bytes);

/// Reads the MENU and MENUEX resources of a script. Code-page text is read in defaultCodePage until
/// a #pragma code_page switches it (the program's page is the natural default: rc reads a script in
/// the system's page). The script's own #define macros and #if conditions are followed; #include is
/// not. Errors (ErrorCode::Format) name the script and the line at fault.
Result<ResourceScript> readResourceScript(std::string_view bytes, std::string displayName,
                                          const CodePage& defaultCodePage = CodePage::windows1252());

/// Reads the script at path: a regular file of at most kMaxResourceScriptBytes. Errors name the file.
Result<ResourceScript> readResourceScriptFile(const std::filesystem::path& path,
                                              const CodePage& defaultCodePage = CodePage::windows1252());

/// True when name (UTF-8) names the menu as Windows finds a resource by its name: its letters without
/// regard to case, and a number by its value ("101", "0x65").
bool namesMenu(const MenuResource& menu, std::string_view name);

/// How a list shows a menu resource: its name, its kind and its language, "IDR_MAIN (MENUEX, LANGUAGE
/// LANG_GERMAN, SUBLANG_GERMAN)".
std::string menuResourceTitle(const MenuResource& menu);

} // namespace mz
