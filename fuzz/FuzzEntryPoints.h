#pragma once

#include <string>
#include <string_view>
#include <vector>

// What each fuzz target does with one input. The same functions replay the kept findings under the
// normal build, so a fixed crash stays fixed. Each runs the readers of outside input on the bytes and
// checks what must hold for any input; a broken rule is reported on stderr and aborts, as a
// sanitizer finding does.
namespace mz::fuzz {

/// The map file reader: the field reader, parseMapFile, a save-and-read-back of what it read, and the
/// derivation and validation of the structure.
void fuzzMapFile(std::string_view bytes);

/// The form readers: FormFile, FormMenuScan, both kinds of import, ClickProcedureIndex and the text of
/// MenuVBMenuSuckedCode.txt, read back as the generator reads it.
void fuzzFormImport(std::string_view bytes);

/// The carried-code readers of the generator (Case branches and procedure bodies), against a plain
/// search from the top of the file.
void fuzzCarriedCode(std::string_view bytes);

/// The replacement search in a form, for the identifier the form names and for others.
void fuzzReplacementCode(std::string_view bytes);

/// The resource script reader: the detection, the menus read in two default code pages, what must
/// hold of their items, and their rows, which the map format must take and give back unchanged.
void fuzzResourceScript(std::string_view bytes);

/// A fuzz target: its name (also the folder of its kept findings) and its entry point.
struct FuzzTarget {
    const char* name;
    void (*run)(std::string_view bytes);
};

/// Every fuzz target.
const std::vector<FuzzTarget>& fuzzTargets();

} // namespace mz::fuzz
