#pragma once

#include "core/MenuStructure.h"

#include <filesystem>
#include <string>

namespace mz::bench {

/// A structure of `rows` rows shaped like a large real menu: top-level menus with items three levels
/// deep, separators, check marks, radio items, column breaks and pictures, with an identifier.
MenuStructure generatedStructure(int rows);

/// Writes the structure as a map file in the system's temporary folder and returns its path.
std::filesystem::path writeGeneratedMap(int rows);

} // namespace mz::bench
