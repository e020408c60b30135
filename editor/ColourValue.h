#pragma once

#include <QColor>

#include <cstdint>

namespace mz {

/// A toolkit colour as a Windows colour value (0x00BBGGRR), the form in which the structure's menu
/// colours, the favourites and the generated code hold it.
std::int32_t toColourValue(const QColor& colour);

/// The colour that a Windows colour value (0x00BBGGRR) names; the high byte is not a colour and is
/// left out.
QColor fromColourValue(std::int32_t value);

} // namespace mz
