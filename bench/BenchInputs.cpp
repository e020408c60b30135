// Writes the inputs that bench/cli-vs-io.sh times the command line on: the generated map files of
// 1 000, 4 000 and 31 768 rows and the generated form of 5 000 menus, each with a Click procedure.
#include "bench/BenchStructures.h"

#include "core/FileWrite.h"
#include "core/MapFile.h"
#include "tests/formimport/GeneratedForm.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_inputs FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto write = [&](const std::string& name, const std::string& bytes) {
        const auto written = mz::writeFileAtomically(folder / name, bytes, mz::LinkAtPath::ReplaceTarget);
        if (!written)
            std::fprintf(stderr, "%s\n", written.error().message.c_str());
        return bool(written);
    };
    for (const int rows : {1000, 4000, 31768}) {
        const auto structure = mz::bench::generatedStructure(rows);
        if (!write("rows-" + std::to_string(rows) + ".map",
                   mz::formatMapFile(structure.rows(), structure.settings(), structure.mapFileUniqueID())))
            return 1;
    }
    return write("menus-5000.frm", mz::test::generatedForm(5000)) ? 0 : 1;
}
