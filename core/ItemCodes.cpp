#include "core/ItemCodes.h"

#include <array>
#include <utility>

namespace mz {
namespace {

// The letter of each flag value, in the order of the enum; a blank for none and for Unmarked.
constexpr std::array<char, 4> kCheckStyleLetters = {' ', 'C', 'R', 'P'};
constexpr std::array<char, 3> kColumnBreakLetters = {' ', 'L', 'N'};
constexpr std::array<char, 4> kAvailabilityLetters = {'E', 'D', 'G', ' '};
constexpr std::array<char, 3> kWeightLetters = {'N', 'B', ' '};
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
char letterAt(std::string_view code, std::size_t place) {
    return code.size() >= place ? code[place - 1] : '\0';
}

/// The value whose letter stands at the place, or `otherwise` for any other letter and for none.
template <class Flag, std::size_t N>
Flag flagAt(std::string_view code, std::size_t place, const std::array<char, N>& letters, Flag otherwise) {
    const char letter = letterAt(code, place);
    for (std::size_t value = 0; value < N; ++value)
        if (letters[value] == letter && letter != ' ')
            return static_cast<Flag>(value);
    return otherwise;
}

template <class Flag, std::size_t N>
char letterOf(Flag flag, const std::array<char, N>& letters) {
    return letters[static_cast<std::size_t>(flag)];
}

void setLetter(std::string& code, std::size_t place, char letter) {
    if (code.size() < 3)
        code.resize(3, ' ');
    code[place - 1] = letter;
}

ItemFlags flagsOf(std::string_view typeCode, std::string_view stateCode, std::string_view pictureFlag) {
    ItemFlags flags;
    flags.checkStyle = flagAt(typeCode, kCheckStylePlace, kCheckStyleLetters, CheckStyle::None);
    flags.columnBreak = flagAt(typeCode, kColumnBreakPlace, kColumnBreakLetters, ColumnBreak::None);
    flags.availability = flagAt(stateCode, kAvailabilityPlace, kAvailabilityLetters, Availability::Unmarked);
    flags.weight = flagAt(stateCode, kWeightPlace, kWeightLetters, Weight::Unmarked);
    // A blank, or no third place at all, is no check mark; another letter is no known one.
    const char start = letterAt(stateCode, kStartStatePlace);
    flags.startState = (start == ' ' || start == '\0')
                           ? StartState::NotChecked
                           : flagAt(stateCode, kStartStatePlace, kStartStateLetters, StartState::Unmarked);
    flags.picture = pictureFlag == kPictureYes  ? ItemPicture::Yes
                    : pictureFlag == kPictureNo ? ItemPicture::No
                                                : ItemPicture::Unmarked;
    return flags;
}

std::string typeCodeOf(const ItemFlags& flags) {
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
std::optional<std::string> spelled(std::string_view code, const std::string& fromFlags) {
    if (code == fromFlags)
        return std::nullopt;
    return std::string(code);
}

} // namespace

MenuItem itemFromCodes(std::string indentedCaption, std::string_view typeCode, std::string_view stateCode,
                       std::string_view pictureFlag) {
    MenuItem item;
    item.flags = flagsOf(typeCode, stateCode, pictureFlag);
    item.spelling.typeCode = spelled(typeCode, typeCodeOf(item.flags));
    item.spelling.stateCode = spelled(stateCode, stateCodeOf(item.flags));
    item.spelling.pictureFlag = spelled(pictureFlag, pictureFlagOf(item.flags.picture));
    item.indentedCaption = std::move(indentedCaption);
    return item;
}

MenuItem itemFromCodes(StructureRow row) {
    return itemFromCodes(std::move(row.IndentedCaption), row.TypeCode, row.StateCode, row.PictureFlag);
}

StructureRow codesOf(const MenuItem& item) {
    return StructureRow{item.indentedCaption, item.spelling.typeCode.value_or(typeCodeOf(item.flags)),
                        item.spelling.stateCode.value_or(stateCodeOf(item.flags)), pictureFlagText(item)};
}

std::string pictureFlagText(const MenuItem& item) {
    return item.spelling.pictureFlag.value_or(pictureFlagOf(item.flags.picture));
}

MenuItem withFlags(const MenuItem& item, const ItemFlagChange& change) {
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
    return itemFromCodes(std::move(row));
}

} // namespace mz
