/*
 * Builds the benchmarks' inputs by arithmetic on the row number, so a given size has the same rows
 * in every run. A structure is made in memory and used as it is, or formatted as a map file for
 * the benchmarks that load from disk; BenchFolder is where runs put their output.
 */
#include "bench/BenchStructures.h"

#include "core/FileWrite.h"
#include "core/ItemCodes.h"
#include "core/MapFile.h"
#include "core/TextFile.h"

#include <cstdlib>

namespace mz::bench {

MenuStructure generatedStructure(int rows) {
    MenuStructure s;
    std::vector<MenuItem> all;
    all.reserve(static_cast<std::size_t>(rows));
    int level = 0;
    for (int i = 0; i < rows; ++i) {
        // A repeating walk 0,1,2,3,2,1,2,1,0,... keeps every row at most one level below the last.
        static const int walk[] = {0, 1, 2, 3, 3, 2, 1, 1, 2, 2, 1};
        level = i == 0 ? 0 : walk[i % 11];
        std::string caption(static_cast<std::size_t>(level) * 4, '-');
        const bool separator = i % 11 == 7;
        caption += separator ? std::string(kSeparatorCaption) : "Item &" + std::to_string(i);
        // Type and state go through the same tests in the same order, so they stay paired: row 13
        // is SRN with EBU, and row 65, divisible by 5 and 13, is SC with ENC.
        const char* type = i % 5 == 0 ? "SC " : (i % 13 == 0 ? "SRN" : (i % 17 == 0 ? "SPL" : "S  "));
        const char* state = i % 5 == 0 ? "ENC" : (i % 13 == 0 ? "EBU" : (i % 17 == 0 ? "DNC" : "EN "));
        // Row 18 is divisible by 9 but is a separator (18 % 11 is 7), so it gets "No".
        all.push_back(itemFromCodes({caption, type, state, (i % 9 == 0 && !separator) ? "Yes" : "No"}));
    }
    s.setRows(std::move(all));
    s.setIdentity(MapIdentity{"0123456789", "bench.map", "C:\\Menus\\bench.map"});
    s.markClean();
    return s;
}

std::filesystem::path writeGeneratedMap(int rows) {
    const auto s = generatedStructure(rows);
    // The name depends on the row count alone: a second call for a size replaces the file, and the
    // caller removes it.
    const auto path = std::filesystem::temp_directory_path() / ("mz-bench-" + std::to_string(rows) + ".map");
    (void)writeFileAtomically(path, formatMapFile(s.rows(), s.settings(), s.mapFileUniqueID()),
                              LinkAtPath::ReplaceTarget);
    return path;
}

BenchFolder::BenchFolder(const std::string& prefix) {
    // mkdtemp() overwrites the six X's in place, so the pattern must be a writable string, read
    // only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        std::abort();
    m_path = pattern;
}

BenchFolder::~BenchFolder() {
    // With the error code a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

} // namespace mz::bench
