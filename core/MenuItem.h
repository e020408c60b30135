#pragma once

#include <optional>
#include <string>

namespace mz {

/// What stands beside an item's text where a check mark goes.
enum class CheckStyle {
    None,        ///< nothing, or a plain check mark when the item starts checked or unchecked
    Check,       ///< a plain check mark
    Radio,       ///< a radio button mark (MFT_RADIOCHECK)
    PicturePair, ///< two pictures take the place of the mark: one unchecked, one checked
};

/// Whether the item starts a new column of its menu.
enum class ColumnBreak {
    None,
    WithBar,    ///< with a dividing line (MFT_MENUBARBREAK)
    WithoutBar, ///< without one (MFT_MENUBREAK)
};

/// Whether the item can be chosen.
enum class Availability {
    Enabled,
    Disabled, ///< looks as an enabled item but cannot be chosen
    Grayed,
    Unmarked, ///< the state code names none of the three: the item gets no availability flag at all
};

/// The weight of the item's text.
enum class Weight {
    Normal,
    Bold,     ///< the default item of its menu (MFS_DEFAULT)
    Unmarked, ///< the state code names neither: drawn normal, and neither choice shows as taken
};

/// Whether the item has a check mark, and how it starts.
enum class StartState {
    NotChecked, ///< no check mark
    Checked,    ///< a check mark that starts checked
    Unchecked,  ///< a check mark that starts unchecked
    Unmarked,   ///< the state code holds another letter there: no check mark, and no choice shows as taken
};

/// Whether the item shows a picture.
enum class ItemPicture {
    No,
    Yes,
    Unmarked, ///< the picture flag is neither "Yes" nor "No": no picture, and neither choice shows as taken
};

/// What an item is, apart from its caption: every property its codes give it.
struct ItemFlags {
    CheckStyle checkStyle = CheckStyle::None;
    ColumnBreak columnBreak = ColumnBreak::None;
    Availability availability = Availability::Enabled;
    Weight weight = Weight::Normal;
    StartState startState = StartState::NotChecked;
    ItemPicture picture = ItemPicture::No;

    /// True for an item with a check mark (it starts checked or unchecked).
    bool hasCheckMark() const { return startState == StartState::Checked || startState == StartState::Unchecked; }
    bool isDefault() const { return weight == Weight::Bold; }
    bool hasPicture() const { return picture == ItemPicture::Yes; }
    /// True for an item whose pictures take the place of the check mark: two pictures.
    bool hasPicturePair() const { return checkStyle == CheckStyle::PicturePair; }

    bool operator==(const ItemFlags&) const = default;

    /// A text that two flag sets share exactly when they are equal, for indexing many changes.
    std::string key() const {
        return {static_cast<char>('0' + static_cast<int>(checkStyle)),
                static_cast<char>('0' + static_cast<int>(columnBreak)),
                static_cast<char>('0' + static_cast<int>(availability)),
                static_cast<char>('0' + static_cast<int>(weight)),
                static_cast<char>('0' + static_cast<int>(startState)),
                static_cast<char>('0' + static_cast<int>(picture))};
    }
};

/// Some of an item's flags to set; those not given stay as they are.
struct ItemFlagChange {
    std::optional<CheckStyle> checkStyle = std::nullopt;
    std::optional<ColumnBreak> columnBreak = std::nullopt;
    std::optional<Availability> availability = std::nullopt;
    std::optional<Weight> weight = std::nullopt;
    std::optional<StartState> startState = std::nullopt;
    std::optional<ItemPicture> picture = std::nullopt;
};

/// The codes of an item as its map file wrote them, each kept only where it holds more than its flags
/// say (an unknown letter, a code shorter or longer than three characters, a picture flag other than
/// "Yes" and "No"): saving the item writes them back as they were. Empty for every item the program
/// itself makes.
struct CodeSpelling {
    std::optional<std::string> typeCode;
    std::optional<std::string> stateCode;
    std::optional<std::string> pictureFlag;

    bool operator==(const CodeSpelling&) const = default;
};

/// The caption of a separator row, at any level.
inline constexpr const char* kSeparatorCaption = "/separator/";

/// The indent prefix of one nesting level.
inline constexpr const char* kIndentPrefix = "----";

/// Nesting level of an indented caption: the number of leading hyphens divided by four. A run of
/// hyphens that is not a multiple of four gives a fractional level, as the map format has it.
double LevelOf(const std::string& indentedCaption);

/// The caption without its leading hyphens (all of them, not only whole prefixes).
std::string CaptionOf(const std::string& indentedCaption);

/// True for a row whose caption is exactly "/separator/".
bool isSeparatorCaption(const std::string& indentedCaption);

/// One item of the menu being designed: its caption behind its indent, and what it is.
struct MenuItem {
    std::string indentedCaption; ///< indent prefix ("----" per level) followed by the caption, code-page text
    ItemFlags flags;
    CodeSpelling spelling;

    double level() const { return LevelOf(indentedCaption); }
    std::string caption() const { return CaptionOf(indentedCaption); }
    bool isSeparator() const { return isSeparatorCaption(indentedCaption); }

    bool operator==(const MenuItem&) const = default;
};

/// The item the editor makes, or appends as a separator: a plain enabled item of normal weight, without
/// check mark, column break or picture.
MenuItem newItem(std::string indentedCaption);

} // namespace mz
