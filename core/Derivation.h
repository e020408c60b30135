#pragma once

#include "core/MenuStructure.h"

#include <functional>
#include <string>
#include <vector>

namespace mz {

/// The derived description of one row: its flags, the popup menu that holds it, its place there, its
/// command id, the popup it opens and its path of captions. The field names are the column names of
/// the work table, whose text columns codegen renders from the flags (workTableRows).
struct ConstructRecord {
    int ControlIndex = 0;
    std::string Container;
    double Level = 0;
    std::string Caption;
    ItemFlags flags;
    std::string CheckedVarIndex; ///< set for a row with a check mark: the identifier and the run's number
    int Place = 0;
    int MenuNum = 0;
    std::string MenuName;
    int ItemMagicNum = 0;
    int ItemSubMenu = 0;
    std::string CompletePath;

    bool operator==(const ConstructRecord&) const = default;

    bool isSeparator() const { return Caption == kSeparatorCaption; }
};

/// Numbers the check-state variables of a generator run. It lives as long as the main window, is
/// increased before each use and set back to 0 at the end of every completed generator run.
class CheckVarCounter {
public:
    int next() { return ++m_value; }
    int value() const { return m_value; }
    void reset() { m_value = 0; }

private:
    int m_value = 0;
};

/// Sets the counter back to 0 when a run that has numbered its check marks ends, however it ends.
class CounterReset {
public:
    explicit CounterReset(CheckVarCounter& counter) : m_counter(counter) {}
    CounterReset(const CounterReset&) = delete;
    CounterReset& operator=(const CounterReset&) = delete;
    ~CounterReset() { m_counter.reset(); }

private:
    CheckVarCounter& m_counter;
};

/// The records of all rows, in row order, and the number of the top-level popup menu (the highest
/// MenuNum, at least 1), which is also the number of popup menus.
struct DerivedMenu {
    std::vector<ConstructRecord> records;
    int TopMenuNum = 1;
};

/// Derives one record per row. Check-marked rows take their numbers from `counter`.
/// `letEventsThrough`, when given, is called once after the first pass so a window can repaint.
/// Linear in the number of rows (plus the length of the paths it builds). Structures that break the
/// model's rules (an indented first row, fractional levels, jumps of two levels) give exactly the
/// records the classic row-by-row walks give: some rows then have no MenuNum or no submenu link.
DerivedMenu DeriveConstructRecords(const MenuStructure& structure, CheckVarCounter& counter,
                                   const std::function<void()>& letEventsThrough = {});

} // namespace mz
