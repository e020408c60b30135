#pragma once

#include "core/Derivation.h"
#include "core/MenuStructure.h"

#include <optional>
#include <vector>

namespace mz {

/// The elements of the picture box array that a row's SetMenuItemBitmaps call hands its item: the one
/// shown while unchecked and the one shown while checked. They are the same element unless the row's
/// check style is P, whose checked picture takes the next element.
struct PictureElements {
    int unchecked = 0;
    int checked = 0;
};

/// The picture elements of every row, indexed by row, numbered exactly as the generated code numbers
/// them; nothing for a row without a picture.
std::vector<std::optional<PictureElements>> pictureElementsOf(const std::vector<ConstructRecord>& records);

} // namespace mz
