#pragma once

#include <algorithm>
#include <cmath>

namespace mz {

/// Which closing effect to play: a numbered one (1 to 16 animate; any other number shows the cover
/// window only for a moment), a random one ("Rnd") or the minimising one ("Min").
class ClosingEffect {
public:
    enum class Kind { Numbered, Random, Minimise };

    static constexpr ClosingEffect numbered(int number) { return ClosingEffect(Kind::Numbered, number); }
    static constexpr ClosingEffect random() { return ClosingEffect(Kind::Random, 0); }
    static constexpr ClosingEffect minimise() { return ClosingEffect(Kind::Minimise, 0); }

    constexpr Kind kind() const { return m_kind; }
    constexpr int number() const { return m_number; }
    constexpr bool minimises() const { return m_kind == Kind::Minimise; }

    /// The effect that "Rnd" stands for, given `uniform` from [0, 1): the whole part of uniform x 16,
    /// so 0 to 15 (effect 16 is never drawn, and 0 animates nothing). Other effects stand for themselves.
    ClosingEffect drawn(double uniform) const {
        if (m_kind != Kind::Random)
            return *this;
        // A source that reaches 1.0 exactly (some do, through rounding) still never gives 16.
        return numbered(std::clamp(static_cast<int>(std::floor(uniform * 16.0)), 0, 15));
    }

    constexpr bool operator==(const ClosingEffect&) const = default;

private:
    constexpr ClosingEffect(Kind kind, int number) : m_kind(kind), m_number(number) {}

    Kind m_kind;
    int m_number;
};

} // namespace mz
