#pragma once

#include "formimport/ResourceScript.h"
#include "formimport/ResourceScriptDecoder.h"
#include "formimport/ResourceScriptPreprocessor.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace mz {

/// Reads the statements of a preprocessed resource script and keeps its MENU and MENUEX resources.
/// Only "name MENU" or "name MENUEX" at the start of a statement opens a menu; the MENU line in the
/// head of a DIALOG names the dialog's menu bar and opens nothing. Every other resource is passed
/// over, its body from BEGIN or { to its END or }. LANGUAGE at the top applies to the resources
/// after it, LANGUAGE in a resource's head to that resource only.
///
/// A MENU item takes its text, its result and the options CHECKED, GRAYED, HELP (ignored), INACTIVE,
/// MENUBARBREAK and MENUBREAK; MENUITEM SEPARATOR and a MENUITEM with an empty text are separators.
/// A MENUEX item takes its text and the numeric expressions id, type and state (a POPUP also
/// helpID), each of which may be left empty (0); the MFT_ and MFS_ names (and MF_) have the values of
/// winuser.h. MFS_DISABLED and MFS_GRAYED share one value, so the name the script writes decides
/// between disabled and grayed. MFT_RIGHTJUSTIFY is ignored.
class ResourceMenuParser {
public:
    ResourceMenuParser(ResourceScriptPreprocessor& tokens, const ResourceScriptDecoder& decoder);

    /// Reads the script to its end. Throws a fault naming the line for a malformed menu.
    std::vector<MenuResource> readMenus();

    /// The notes of the reading (UTF-8): names of MENUEX types and states the script does not define.
    const std::vector<std::string>& notes() const { return m_notes; }

private:
    struct Argument {
        std::int64_t value = 0;
        bool disabledName = false; ///< it names MFS_DISABLED (or MF_DISABLED)
        bool grayedName = false;   ///< it names MFS_GRAYED (or MF_GRAYED)
    };

    MenuResource readMenu(const std::string& language);
    void readItems(MenuResource& menu);
    ResourceMenuItem readMenuItem(int level, bool keyword);
    ResourceMenuItem readMenuPopup(int level);
    ResourceMenuItem readMenuExItem(int level, bool popup);
    void readMenuOptions(ResourceMenuItem& item);
    std::vector<Argument> readMenuExArguments(std::size_t most, const ResourceMenuItem& item, bool typeFirst);
    std::optional<Argument> readValue(bool typeOrState);
    std::string readLanguage();
    std::optional<std::string> readText();
    void skipBody();
    std::int64_t nameValue(const ScriptToken& name, bool typeOrState, Argument* argument);
    const ScriptToken& current(std::size_t line, const std::string& whatIsMissing);

    ResourceScriptPreprocessor& m_tokens;
    const ResourceScriptDecoder& m_decoder;
    std::vector<std::string> m_notes;
    std::unordered_set<std::string> m_unknownNames;
    std::size_t m_moreUnknownNames = 0;
};

/// PRELOAD, DISCARDABLE and the other memory attributes of 16-bit Windows, which rc still allows
/// (and ignores) after a resource's type.
bool isMemoryAttribute(const ScriptToken& token);

/// The text of a string literal as UTF-8: "" is a quote, the C escapes \t \a \n \r \\ \" \' are
/// their characters (\a is the 0x08 that aligns an accelerator text to the right), \ooo and \xhh
/// (\xhhhh in an L"" string) are characters by number, bytes of the script's code page in a narrow
/// string. An unknown escape keeps its backslash.
std::string stringLiteralText(const ScriptToken& token, const ResourceScriptDecoder& decoder);

/// A menu text as a caption: what a NUL ends is gone, and so is the accelerator text from the first
/// tab or \a (0x08) on, with the tab itself. Blanks before it stay.
std::string menuCaptionOf(std::string_view text);

} // namespace mz
