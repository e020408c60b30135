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

/// A fresh folder of the benchmark's own in the system's temporary folder, removed with its files at
/// the end: an application folder that no other run writes into.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& prefix);
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    ~BenchFolder();
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace mz::bench
