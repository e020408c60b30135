#pragma once

#include <string>
#include <vector>

namespace mz {

/// The bytes of a carried-code file and what the user should know about how it was made.
struct CarriedCodeText {
    std::string bytes;                 ///< code-page text, CR LF after every line
    std::vector<std::string> warnings; ///< UTF-8, each naming the form file and the procedure or line
};

} // namespace mz
