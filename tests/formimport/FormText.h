#pragma once

#include "formimport/FormFile.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace mz::test {

/// A form made of the given lines, each ended with CR LF as VB6 writes them.
inline FormFile formOf(std::initializer_list<std::string_view> lines) {
    std::string bytes;
    for (const auto line : lines) {
        bytes.append(line);
        bytes.append("\r\n");
    }
    return FormFile::fromBytes(bytes, "test.frm");
}

} // namespace mz::test
