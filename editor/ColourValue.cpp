/*
 * Packs a colour into an integer with red in the lowest byte, and unpacks it again.
 */
#include "editor/ColourValue.h"

namespace mz {

// Red 0x12, green 0x34 and blue 0x56 give 0x563412; alpha is dropped.
std::int32_t toColourValue(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(rgb.red()) |
                                     static_cast<std::uint32_t>(rgb.green()) << 8 |
                                     static_cast<std::uint32_t>(rgb.blue()) << 16);
}

QColor fromColourValue(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>(bits >> 8 & 0xFF),
                  static_cast<int>(bits >> 16 & 0xFF));
}

} // namespace mz
