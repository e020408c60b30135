#pragma once

#include "core/TextFile.h"

#include <string>
#include <vector>

namespace mz::test {

/// The lines as the program writes a text file: each one ended with CR LF, the last included.
inline std::string crLf(const std::vector<std::string>& lines) {
    return joinLinesCrLf(lines);
}

} // namespace mz::test
