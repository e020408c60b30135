#pragma once

#include "core/ItemCodes.h"
#include "core/MenuStructure.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace mz::test {

/// The five-row structure of the worked example: Edit, ----Font (picture), ----/separator/,
/// ----Bold (check mark, starts checked), Exit (bold); identifier 0123456789, default settings.
MenuStructure demoStructure();

/// A saved structure of the given rows (indented caption, type code, state code, picture flag).
MenuStructure structureOf(const std::vector<StructureRow>& rows, const std::string& id = "0123456789");

/// The bytes of a fixture file of the generator tests.
std::string fixture(const std::string& name);

/// The lines of CR LF text; fails the test when a line does not end with CR LF.
std::vector<std::string> crLfLines(const std::string& text);

/// The names of the files in a folder.
std::set<std::string> filesIn(const std::filesystem::path& folder);

} // namespace mz::test
