#pragma once

#include "formimport/FormFile.h"
#include "tests/support/TextLines.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace mz::test {

/// A form made of the given lines, each ended with CR LF as VB6 writes them.
inline FormFile formOf(std::initializer_list<std::string_view> lines) {
    return FormFile::fromBytes(crLf(std::vector<std::string>(lines.begin(), lines.end())), "test.frm");
}

} // namespace mz::test
