/*
 * Builds the menu structures and reads the files that the generator tests share. Structures come
 * with an identity already set, because the generators refuse one without it; a test for the
 * unsaved state has to clear it.
 */
#include "tests/codegen/GeneratorTestSupport.h"

#include "tests/support/ItemRows.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace mz::test {

MenuStructure demoStructure() {
    auto structure = structureOf({{"Edit", "S  ", "EN ", "No"},
                                  {"----Font", "S  ", "EN ", "Yes"},
                                  {"----/separator/", "S  ", "EN ", "No"},
                                  {"----Bold", "SC ", "ENC", "No"},
                                  {"Exit", "S  ", "EB ", "No"}});
    structure.setMapFilePath("C:\\Menus\\demo.map");
    return structure;
}

MenuStructure structureOf(const std::vector<StructureRow>& rows, const std::string& id) {
    MenuStructure structure;
    structure.setRows(itemsOf(rows));
    // The map name and path are fixed values for all structures built here; no such file has to
    // exist.
    structure.setIdentity(MapIdentity{id, "demo.map", "C:\\Menus\\demo.map"});
    return structure;
}

std::string fixture(const std::string& name) {
    const auto path = std::filesystem::path(MZ_CODEGEN_FIXTURES) / name;
    // Does not stop the test, but puts the full path of a missing fixture into the output.
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    return TempFolder::read(path);
}

// "A\r\nB\r\n" gives A and B without an empty third line, and empty text gives no lines. A tail
// without CR LF is reported and left out.
std::vector<std::string> crLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "text does not end with CR LF: " << text.substr(start);
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::set<std::string> filesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    // Not recursive, but subfolders are listed by name like files.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace mz::test
