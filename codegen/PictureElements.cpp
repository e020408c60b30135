/*
 * Collects the picture numbers that forEachPicture hands out into one slot per record.
 */
#include "codegen/PictureElements.h"

#include "codegen/GeneratorSteps.h"

namespace mz {

std::vector<std::optional<PictureElements>> pictureElementsOf(const std::vector<ConstructRecord>& records) {
    std::vector<std::optional<PictureElements>> elements(records.size());
    generator::forEachPicture(records, [&](const ConstructRecord& record, int index, bool pair) {
        // A pair at index 4 gives {4, 5}, a single picture {4, 4}; ControlIndex must lie below
        // records.size().
        elements[static_cast<std::size_t>(record.ControlIndex)] = PictureElements{index, pair ? index + 1 : index};
    });
    return elements;
}

} // namespace mz
