#include "core/OutputFiles.h"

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

} // namespace mz
