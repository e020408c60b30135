/*
 * Maps each viewer button to the output file it shows and enables the button when that file is
 * among those a run wrote.
 */
#include "core/OutputFiles.h"

#include <algorithm>

namespace mz {

std::string ShowOutputFileName(int index, const std::string& thirdButtonCaption) {
    switch (index) {
    case 0:
        return kMainCodeFile;
    case 1:
        return kFormLoadCodeFile;
    case 2:
        // The third button is shared by the two generators; its caption tells whose file it shows.
        return thirdButtonCaption == kGeneralSectionCaption ? kGeneralSectionCodeFile : kFormQueryUnloadCodeFile;
    case 3:
        return kPicturesCommentFile;
    default:
        return {};
    }
}

std::array<bool, 4> enabledViewers(const std::vector<std::string>& writtenFiles,
                                   const std::string& thirdButtonCaption) {
    std::array<bool, 4> enabled{};
    for (std::size_t i = 0; i < enabled.size(); ++i) {
        const std::string shown = ShowOutputFileName(static_cast<int>(i), thirdButtonCaption);
        // The names are compared as whole strings, so writtenFiles must hold the bare names of the
        // constants, without a folder. Any third caption but the general section's selects the
        // Form_QueryUnload file.
        enabled[i] = std::find(writtenFiles.begin(), writtenFiles.end(), shown) != writtenFiles.end();
    }
    return enabled;
}

} // namespace mz
