#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace mz::test {

/// A fresh folder under the system's temporary folder, removed with everything in it at the end of
/// the test. Every test owns its world.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    /// Writes bytes to a file in the folder and returns its path.
    std::filesystem::path write(const std::string& name, std::string_view bytes) const;
    /// The bytes of a file in the folder (or anywhere, given a full path).
    static std::string read(const std::filesystem::path& path);

private:
    std::filesystem::path m_path;
};

/// The folder of the real VB6 forms given with the project: ../shared/fixtures/frm beside the
/// checkout, which a clone of the repository alone does not have.
std::filesystem::path realFormsFolder();
/// True when that folder is there.
bool realFormsPresent();
/// The one line a test of the real forms skips with when they are not there.
std::string realFormsMissing();

/// The folder of the built programs (the application folder of the build tree).
std::filesystem::path builtAppFolder();

} // namespace mz::test

namespace mz::test {

/// Makes every write beyond `bytes` in a file fail, as a full disk does, until the end of the scope.
/// Works for root too (unlike a read-only folder).
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long bytes);
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit();

private:
    unsigned long m_oldSoft = 0;
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace mz::test
