#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>

namespace mz::test {

/// How often a timed step is measured at most before its time is judged.
inline constexpr int kTimingAttempts = 3;

/// The fastest of up to kTimingAttempts measurements of a step, stopping at the first one under
/// `bound`; `again`, when given, puts things back as they stood before the step, before each further
/// measurement. Another program busy on the machine makes a single run slow now and then; a step that
/// is slow every time is slow.
inline std::int64_t fastestOf(std::int64_t bound, const std::function<std::int64_t()>& measure,
                              const std::function<void()>& again = {}) {
    std::int64_t fastest = measure();
    for (int attempt = 1; attempt < kTimingAttempts && fastest >= bound; ++attempt) {
        if (again)
            again();
        fastest = std::min(fastest, measure());
    }
    return fastest;
}

} // namespace mz::test
