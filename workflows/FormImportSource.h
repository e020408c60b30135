#pragma once

#include "workflows/ImportSource.h"

namespace mz {

/// Visual Basic 6 form files (.frm): their menu controls, and the Click procedures of the form's code.
class FormImportSource final : public ImportSource {
public:
    std::string filterDescription() const override { return "Frm Files"; }
    std::string filterPattern() const override { return "*.frm"; }
    bool accepts(const std::filesystem::path& file) const override;
    Result<ScanOutcome> scan(const std::filesystem::path& file, const CodePage& codePage) const override;
};

} // namespace mz
