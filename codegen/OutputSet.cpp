/*
 * Looks files up by exact name with a linear scan, so the first of two equal names wins.
 */
#include "codegen/OutputSet.h"

namespace mz {

const std::string& OutputSet::bytesOf(std::string_view name) const {
    // Static because the function returns a reference, which must outlive the call when no file
    // matches.
    static const std::string none;
    for (const OutputFile& file : files)
        if (file.name == name)
            return file.bytes;
    return none;
}

bool OutputSet::holds(std::string_view name) const {
    for (const OutputFile& file : files)
        if (file.name == name)
            return true;
    return false;
}

std::vector<std::string> OutputSet::names() const {
    std::vector<std::string> all;
    all.reserve(files.size());
    for (const OutputFile& file : files)
        all.push_back(file.name);
    return all;
}

} // namespace mz
