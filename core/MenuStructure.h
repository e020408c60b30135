#pragma once

#include "core/MenuItem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mz {

enum class PopupAlignment { LeftDown, RightDown, CenterDown };
enum class TriggerButton { LeftClick, RightClick };
enum class ColourMode { DefaultColours, UserColours };

/// Colour values are Windows colour references, 0x00BBGGRR, held as 32-bit signed integers.
inline constexpr std::int32_t kDefaultMenuBackColour = 12632256; // &HC0C0C0, light grey
inline constexpr std::int32_t kDefaultMenuTextColour = 0;        // black

/// How the generated popup menu behaves; travels with the structure in its map file.
struct BehaviourSettings {
    PopupAlignment popupAlignment = PopupAlignment::LeftDown;
    TriggerButton triggerButton = TriggerButton::LeftClick;
    ColourMode colourMode = ColourMode::DefaultColours;
    std::int32_t menuBackColour = kDefaultMenuBackColour;
    std::int32_t menuTextColour = kDefaultMenuTextColour;

    bool operator==(const BehaviourSettings&) const = default;
};

/// The identity of the map file that the structure was last saved to or loaded from.
struct MapIdentity {
    std::string MapFileUniqueID; ///< empty until the first save or load
    std::string MapFileName;     ///< file name without folder
    std::string MapFilePath;     ///< full path as code-page text, as generated code quotes it
    /// The file name of the map whose identifier an import kept (an import never clears it); empty
    /// while the identifier is the one of the structure's own map.
    std::string identifierKeptFrom = {};

    bool operator==(const MapIdentity&) const = default;
};

/// The identity once the menus of a form file were imported: the form's name and path, the
/// identifier kept as it was, and the map it was kept from (the first one, over several imports).
MapIdentity identityAfterImport(const MapIdentity& before, std::string formFileName, std::string formPath);

/// The one popup menu being designed: rows, behaviour settings and map identity. It knows whether
/// its rows or settings changed since it was last saved or loaded: every change through its
/// interface marks it modified.
class MenuStructure {
public:
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    bool empty() const { return m_rows.empty(); }
    const std::vector<MenuItem>& rows() const { return m_rows; }

    /// Row i; an index outside the rows gives an item with an empty caption (level 0).
    const MenuItem& row(int i) const;

    void appendRow(MenuItem row);
    void insertRow(int index, MenuItem row);
    void removeRow(int index);
    void replaceRow(int index, MenuItem row);
    void moveRow(int from, int to);
    /// Inserts the rows in order, the first at `index`.
    void insertRows(int index, std::vector<MenuItem> rows);
    /// Removes `count` rows from `first` on.
    void removeRows(int first, int count);
    /// Moves the `count` rows from `first` on so that the first of them stands at `destination`
    /// (an index counted after the move).
    void moveRows(int first, int count, int destination);
    void clearRows();
    void setRows(std::vector<MenuItem> rows);

    const BehaviourSettings& settings() const { return m_settings; }
    void setSettings(const BehaviourSettings& settings);

    const MapIdentity& identity() const { return m_identity; }
    const std::string& mapFileUniqueID() const { return m_identity.MapFileUniqueID; }
    const std::string& mapFileName() const { return m_identity.MapFileName; }
    const std::string& mapFilePath() const { return m_identity.MapFilePath; }
    /// Identity changes do not mark the structure modified: they follow saves, loads and dialogs.
    void setIdentity(MapIdentity identity) { m_identity = std::move(identity); }
    void setMapFilePath(std::string path) { m_identity.MapFilePath = std::move(path); }

    bool isModified() const { return m_modified; }
    void markModified() { m_modified = true; }
    void markClean() { m_modified = false; }

private:
    std::vector<MenuItem> m_rows;
    BehaviourSettings m_settings;
    MapIdentity m_identity;
    bool m_modified = false;
};

} // namespace mz
