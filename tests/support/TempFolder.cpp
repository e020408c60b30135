/*
 * Gives tests a folder of their own on disk, the paths of fixtures and built programs, and a limit
 * on file size that makes writes fail. TempFolder and FileSizeLimit each set things up in the
 * constructor and undo them in the destructor, so their scope decides how long they last.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace mz::test {
namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "mz-test-XXXXXX").string();
    // mkdtemp puts the real name over the X's in place, so m_path can be set only afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TempFolder::~TempFolder() {
    // The error_code overloads keep these calls from throwing filesystem errors out of a
    // destructor.
    std::error_code ec;
    // Tests may leave read-only folders behind; make them removable first.
    for (auto it = fs::recursive_directory_iterator(m_path, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    // The iterator visits what is in the folder, not the folder itself.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

fs::path TempFolder::write(const std::string& name, std::string_view bytes) const {
    const fs::path target = m_path / name;
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return target;
}

std::string TempFolder::read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

fs::path realFormsFolder() {
    return fs::path(MZ_SHARED_DIR) / "fixtures" / "frm";
}

bool realFormsPresent() {
    return fs::is_directory(realFormsFolder());
}

std::string realFormsMissing() {
    return "The real VB6 forms are not here: they come from the folder ../shared/fixtures beside the checkout (" +
           fs::weakly_canonical(fs::path(MZ_SHARED_DIR)).string() +
           "/fixtures); the project's own forms in tests/formimport/fixtures show the same cases.";
}

fs::path builtAppFolder() {
    return fs::path(MZ_BINARY_DIR) / "app-folder";
}

} // namespace mz::test

#include <csignal>
#include <sys/resource.h>

namespace mz::test {

FileSizeLimit::FileSizeLimit(unsigned long bytes) {
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_oldSoft = limit.rlim_cur;
    // Only the soft limit goes down, so the destructor can raise it again without privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = m_oldSoft;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_oldHandler);
}

} // namespace mz::test
