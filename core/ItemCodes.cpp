/*
 * Translates between the one-letter codes of a row and the flags of an item, using letter tables
 * indexed by enum value. Reading looks up the letter at each place and keeps a code's original
 * text in the item's spelling when the flags would not reproduce it. Writing prefers that spelling
 * and otherwise builds the code from the flags. A change of flags goes out to a row and back, so
 * the same tables serve both directions.
 */
#include "core/ItemCodes.h"

#include <array>
#include <utility>

namespace mz {
namespace {

// The letter of each flag value, in the order of the enum; a blank for none and for Unmarked.
constexpr std::array<char, 4> kCheckStyleLetters = {' ', 'C', 'R', 'P'};
constexpr std::array<char, 3> kColumnBreakLetters = {' ', 'L', 'N'};
// The blank stands last here, so a blank or missing place reads as Unmarked and not as value 0,
// the letter E.
constexpr std::array<char, 4> kAvailabilityLetters = {'E', 'D', 'G', ' '};
constexpr std::array<char, 3> kWeightLetters = {'N', 'B', ' '};
// Values 0 and 3 are both written as a blank; flagsOf reads a blank as NotChecked and leaves
// Unmarked to letters outside the table.
constexpr std::array<char, 4> kStartStateLetters = {' ', 'C', 'U', ' '};
constexpr const char* kPictureYes = "Yes";
constexpr const char* kPictureNo = "No";

// The places of the codes, from 1.
constexpr std::size_t kCheckStylePlace = 2;
constexpr std::size_t kColumnBreakPlace = 3;
constexpr std::size_t kAvailabilityPlace = 1;
constexpr std::size_t kWeightPlace = 2;
constexpr std::size_t kStartStatePlace = 3;

/// The character at place n (from 1) of a code; a shorter code has none there, '\0'.
char letterAt(const std::string& code, std::size_t place) {
    return code.size() >= place ? code[place - 1] : '\0';
}

/// The value whose letter stands at the place, or `otherwise` for any other letter and for none.
template <class Flag, std::size_t N>
Flag flagAt(const std::string& code, std::size_t place, const std::array<char, N>& letters, Flag otherwise) {
    const char letter = letterAt(code, place);
    // The index becomes the enum value, so a table must keep the order of its enum. A blank
    // matches no entry, even where the table holds one, and falls to otherwise.
    for (std::size_t value = 0; value < N; ++value)
        if (letters[value] == letter && letter != ' ')
            return static_cast<Flag>(value);
    return otherwise;
}

template <class Flag, std::size_t N>
char letterOf(Flag flag, const std::array<char, N>& letters) {
    // There is no range check: a new enum value needs its entry in the table first.
    return letters[static_cast<std::size_t>(flag)];
}

void setLetter(std::string& code, std::size_t place, char letter) {
    // After this, places 1 to 3 exist, so the write below stays in bounds: "D" with B at place 2
    // becomes "DB ". A longer code keeps its tail.
    if (code.size() < 3)
        code.resize(3, ' ');
    code[place - 1] = letter;
}

ItemFlags flagsOf(const StructureRow& row) {
    ItemFlags flags;
    flags.checkStyle = flagAt(row.TypeCode, kCheckStylePlace, kCheckStyleLetters, CheckStyle::None);
    flags.columnBreak = flagAt(row.TypeCode, kColumnBreakPlace, kColumnBreakLetters, ColumnBreak::None);
    flags.availability = flagAt(row.StateCode, kAvailabilityPlace, kAvailabilityLetters, Availability::Unmarked);
    flags.weight = flagAt(row.StateCode, kWeightPlace, kWeightLetters, Weight::Unmarked);
    // A blank, or no third place at all, is no check mark; another letter is no known one.
    const char start = letterAt(row.StateCode, kStartStatePlace);
    // "EN" and "EN " both give NotChecked, while "ENX" gives Unmarked.
    flags.startState = (start == ' ' || start == '\0')
                           ? StartState::NotChecked
                           : flagAt(row.StateCode, kStartStatePlace, kStartStateLetters, StartState::Unmarked);
    flags.picture = row.PictureFlag == kPictureYes  ? ItemPicture::Yes
                    : row.PictureFlag == kPictureNo ? ItemPicture::No
                                                    : ItemPicture::Unmarked;
    return flags;
}

std::string typeCodeOf(const ItemFlags& flags) {
    // The first place is fixed; a row with another letter there survives through its spelling.
    return {'S', letterOf(flags.checkStyle, kCheckStyleLetters), letterOf(flags.columnBreak, kColumnBreakLetters)};
}

std::string stateCodeOf(const ItemFlags& flags) {
    return {letterOf(flags.availability, kAvailabilityLetters), letterOf(flags.weight, kWeightLetters),
            letterOf(flags.startState, kStartStateLetters)};
}

std::string pictureFlagOf(ItemPicture picture) {
    switch (picture) {
    case ItemPicture::Yes:
        return kPictureYes;
    case ItemPicture::No:
        return kPictureNo;
    case ItemPicture::Unmarked:
        break;
    }
    return {};
}

/// The code as it stands when the flags alone do not give it back.
std::optional<std::string> spelled(std::string code, const std::string& fromFlags) {
    // "S L" equals what its flags give, so nothing is stored. "SXL" gives the same flags, but
    // their code "S L" differs, so "SXL" is kept.
    if (code == fromFlags)
        return std::nullopt;
    return code;
}

} // namespace

MenuItem itemFromCodes(StructureRow row) {
    MenuItem item;
    // The flags must be read before the lines below move the texts out of the row.
    item.flags = flagsOf(row);
    item.spelling.typeCode = spelled(std::move(row.TypeCode), typeCodeOf(item.flags));
    item.spelling.stateCode = spelled(std::move(row.StateCode), stateCodeOf(item.flags));
    item.spelling.pictureFlag = spelled(std::move(row.PictureFlag), pictureFlagOf(item.flags.picture));
    item.indentedCaption = std::move(row.IndentedCaption);
    return item;
}

StructureRow codesOf(const MenuItem& item) {
    // Each code is chosen on its own: a spelled type code can stand beside a state code built from
    // the flags.
    return StructureRow{item.indentedCaption, item.spelling.typeCode.value_or(typeCodeOf(item.flags)),
                        item.spelling.stateCode.value_or(stateCodeOf(item.flags)), pictureFlagText(item)};
}

std::string pictureFlagText(const MenuItem& item) {
    return item.spelling.pictureFlag.value_or(pictureFlagOf(item.flags.picture));
}

MenuItem withFlags(const MenuItem& item, const ItemFlagChange& change) {
    // Starting from the row and not from the flags keeps unknown letters at the places that are
    // not changed.
    StructureRow row = codesOf(item);
    if (change.checkStyle)
        setLetter(row.TypeCode, kCheckStylePlace, letterOf(*change.checkStyle, kCheckStyleLetters));
    if (change.columnBreak)
        setLetter(row.TypeCode, kColumnBreakPlace, letterOf(*change.columnBreak, kColumnBreakLetters));
    if (change.availability)
        setLetter(row.StateCode, kAvailabilityPlace, letterOf(*change.availability, kAvailabilityLetters));
    if (change.weight)
        setLetter(row.StateCode, kWeightPlace, letterOf(*change.weight, kWeightLetters));
    if (change.startState)
        setLetter(row.StateCode, kStartStatePlace, letterOf(*change.startState, kStartStateLetters));
    if (change.picture)
        row.PictureFlag = pictureFlagOf(*change.picture);
    // Reading the row again renews the spelling: once the last unknown letter is overwritten, the
    // code matches its flags and no spelling is kept.
    return itemFromCodes(std::move(row));
}

} // namespace mz
