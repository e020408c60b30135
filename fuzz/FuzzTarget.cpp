#include "fuzz/FuzzEntryPoints.h"

#include <cstddef>
#include <cstdint>

// One libFuzzer target per entry point; the build names the entry point in MZ_FUZZ_ENTRY.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mz::fuzz::MZ_FUZZ_ENTRY(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
