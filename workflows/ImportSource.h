#pragma once

#include "core/CodePage.h"
#include "core/MenuItem.h"
#include "core/Result.h"
#include "formimport/CarriedCodeText.h"
#include "formimport/ImportMessages.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mz {

/// One top-level menu of a scanned file, as the import list offers it: its name and its caption, text
/// of the code page.
struct FoundMenu {
    std::string name;
    std::string caption;
};

/// What an import takes over: the rows, entry i of `List7` the head of row i's Click procedure, and
/// the carried code of those procedures (MenuVBMenuSuckedCode.txt) with its warnings. A kind of file
/// that holds no Click code (a resource script) carries none: no heads, no carried-code file written,
/// and "Vb Sucker" stays disabled.
struct ImportedMenus {
    std::vector<MenuItem> rows;
    std::vector<std::string> List7;
    CarriedCodeText carried;
    bool carriesClickCode = true;
};

/// A file read and scanned for its menus, kept until the user chooses what to import from it.
class ScannedMenus {
public:
    virtual ~ScannedMenus() = default;

    /// The top-level menus, in file order; empty when the file has none.
    virtual const std::vector<FoundMenu>& topLevelMenus() const = 0;
    /// Every menu of the file, the top-level ones at level 0. Procedure names are read in the code page.
    /// Refused, naming the file, when the rows would be more than a map file holds.
    virtual Result<ImportedMenus> importAll(const CodePage& codePage) const = 0;
    /// The items of topLevelMenus()[position] (the menu itself gives no row); refused as importAll.
    virtual Result<ImportedMenus> importMenu(std::size_t position, const CodePage& codePage) const = 0;
    /// The position of the first top-level menu with this name (code-page text), as the file's own
    /// language compares names, and how many top-level menus share it.
    virtual std::optional<std::size_t> findMenu(std::string_view name, const CodePage& codePage) const = 0;
    virtual std::size_t countMenusNamed(std::string_view name, const CodePage& codePage) const = 0;
    /// The message that closes an import from the file.
    virtual UserMessage importDoneMessage() const = 0;
    /// What the command line's `import --menu NAME` says (UTF-8) when no top-level menu has the name,
    /// and when `count` of them share it and the first is imported. file and name are UTF-8.
    virtual std::string noMenuNamedMessage(std::string_view file, std::string_view name) const = 0;
    virtual std::string menusNamedAlikeWarning(std::string_view file, std::string_view name,
                                               std::size_t count) const = 0;
};

/// What a scan found: the warnings to show before the import list, in order, and the scanned file, or
/// the message that ends the import when the file offers no menu.
struct ScanOutcome {
    std::vector<UserMessage> warnings;
    std::unique_ptr<ScannedMenus> menus;
    std::optional<UserMessage> noMenus;
};

/// A kind of file that menus are imported from. The window and the command line reach every kind
/// through importSources(), so that a new kind needs no change in either.
class ImportSource {
public:
    virtual ~ImportSource() = default;

    /// The file dialog's entry for such files: a description ("Frm Files") and a pattern ("*.frm").
    virtual std::string filterDescription() const = 0;
    virtual std::string filterPattern() const = 0;
    /// True when the file, by its content or its name, is of this kind.
    virtual bool accepts(const std::filesystem::path& file) const = 0;
    /// Reads and scans the file. Errors name the file (missing, a folder, unreadable).
    virtual Result<ScanOutcome> scan(const std::filesystem::path& file, const CodePage& codePage) const = 0;
};

/// Every kind of import source, in the order the file dialog lists them: the VB6 form reader first.
const std::vector<const ImportSource*>& importSources();

/// The source that reads this file: the first other source that accepts it, else the VB6 form
/// reader, which takes any file the others do not.
const ImportSource& importSourceFor(const std::filesystem::path& file);

} // namespace mz
