#include "formimport/FormFile.h"

#include "core/TextFile.h"

namespace mz {

FormFile::FormFile(std::string bytes, std::string displayName)
    : m_bytes(std::make_unique<const std::string>(std::move(bytes))), m_lines(splitLineViews(*m_bytes)),
      m_displayName(std::move(displayName)) {}

Result<FormFile> FormFile::read(const std::filesystem::path& path) {
    auto bytes = readFileBytes(path, kFormFileReadLimit);
    if (!bytes)
        return bytes.error();
    return FormFile(std::move(bytes.value()), displayPath(path));
}

FormFile FormFile::fromBytes(std::string_view bytes, std::string displayName) {
    return FormFile(std::string(bytes), std::move(displayName));
}

} // namespace mz
