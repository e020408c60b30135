#include "core/Derivation.h"

#include <map>

namespace mz {

namespace {

// Place: the number of earlier siblings, i.e. rows of the same level above, counted upward until a
// shallower row stops the walk. A stack of open levels (strictly rising) with their counts does it
// in one pass: deeper levels than the current row can never be reached again past it.
void assignPlaces(std::vector<ConstructRecord>& records) {
    struct Open {
        double level;
        int count;
    };
    std::vector<Open> open;
    for (auto& record : records) {
        while (!open.empty() && open.back().level > record.Level)
            open.pop_back();
        if (!open.empty() && open.back().level == record.Level) {
            record.Place = open.back().count++;
        } else {
            record.Place = 0;
            open.push_back({record.Level, 1});
        }
    }
}

// For every row, the nearest row above it with a lower level (-1 when there is none): the row at
// which the upward walk over a group of siblings stops.
std::vector<int> parentsOf(const std::vector<ConstructRecord>& records) {
    std::vector<int> parents(records.size(), -1);
    std::vector<int> shallower; // indexes with strictly rising levels
    for (std::size_t i = 0; i < records.size(); ++i) {
        const double level = records[i].Level;
        while (!shallower.empty() && records[static_cast<std::size_t>(shallower.back())].Level >= level)
            shallower.pop_back();
        parents[i] = shallower.empty() ? -1 : shallower.back();
        shallower.push_back(static_cast<int>(i));
    }
    return parents;
}

// Popup menus and command ids: one round per level from the deepest, each round taking the groups
// of siblings from the bottom of the list upward, and each group bottom-up. A group whose walk runs
// past the first row (no shallower row above it) ends the whole numbering at once.
void assignMenusAndIds(std::vector<ConstructRecord>& records) {
    if (records.empty())
        return;
    const auto parents = parentsOf(records);
    std::map<double, std::vector<int>> rowsByLevel;
    double deepest = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        rowsByLevel[records[i].Level].push_back(static_cast<int>(i));
        deepest = std::max(deepest, records[i].Level);
    }

    int menu = 1;
    int id = 1000;
    for (double level = deepest; level >= 0; level -= 1) {
        const auto found = rowsByLevel.find(level);
        if (found == rowsByLevel.end())
            continue;
        const auto& rows = found->second;
        for (auto it = rows.rbegin(); it != rows.rend();) {
            const int parent = parents[static_cast<std::size_t>(*it)];
            for (; it != rows.rend() && parents[static_cast<std::size_t>(*it)] == parent; ++it) {
                auto& record = records[static_cast<std::size_t>(*it)];
                record.MenuNum = menu;
                record.MenuName = "hPopupMenu" + std::to_string(menu);
                record.ItemMagicNum = id++;
            }
            if (parent < 0)
                return;
            ++menu;
        }
    }
}

void assignSubmenus(std::vector<ConstructRecord>& records) {
    const std::size_t count = records.size();
    int lastItem = -1; // nearest row above that is not a separator
    for (std::size_t i = 0; i < count; ++i) {
        const bool separator = records[i].isSeparator();
        const double nextLevel = i + 1 < count ? records[i + 1].Level : 0.0;
        const int nextMenu = i + 1 < count ? records[i + 1].MenuNum : 0;
        if (separator) {
            // A separator between an item and its children: the children belong to the item above.
            if (nextLevel > records[i].Level && lastItem >= 0)
                records[static_cast<std::size_t>(lastItem)].ItemSubMenu = nextMenu;
        } else {
            if (i + 1 < count && nextLevel == records[i].Level + 1)
                records[i].ItemSubMenu = nextMenu;
            lastItem = static_cast<int>(i);
        }
    }
}

// CompletePath: walking up from a row to the nearest top-level row, every row shallower than the
// row directly below it is taken. Those "rising" rows are collected once, as a running prefix that
// starts afresh at each top-level row.
void assignPaths(std::vector<ConstructRecord>& records) {
    std::string prefix; // captions of rising rows k (k + 1 < i) since the last top-level row, each + "/"
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto& record = records[i];
        if (record.Level == 0) {
            record.CompletePath = record.Caption;
            prefix.clear();
            continue;
        }
        const bool aboveRises = i > 0 && records[i - 1].Level < record.Level;
        record.CompletePath = prefix;
        if (aboveRises)
            record.CompletePath += records[i - 1].Caption + "/";
        record.CompletePath += record.Caption;
        if (aboveRises)
            prefix += records[i - 1].Caption + "/";
    }
}

} // namespace

DerivedMenu DeriveConstructRecords(const MenuStructure& structure, CheckVarCounter& counter,
                                   const std::function<void()>& letEventsThrough) {
    DerivedMenu derived;
    auto& records = derived.records;
    records.resize(static_cast<std::size_t>(structure.rowCount()));
    for (int i = 0; i < structure.rowCount(); ++i) {
        const auto& row = structure.row(i);
        auto& record = records[static_cast<std::size_t>(i)];
        record.ControlIndex = i;
        record.Container = row.indentedCaption;
        record.Level = row.level();
        record.Caption = row.caption();
        record.flags = row.flags;
        if (record.flags.hasCheckMark())
            record.CheckedVarIndex = structure.mapFileUniqueID() + std::to_string(counter.next());
    }
    assignPlaces(records);
    if (letEventsThrough)
        letEventsThrough();

    assignMenusAndIds(records);
    assignSubmenus(records);
    assignPaths(records);
    for (const auto& record : records)
        derived.TopMenuNum = std::max(derived.TopMenuNum, record.MenuNum);
    return derived;
}

} // namespace mz
