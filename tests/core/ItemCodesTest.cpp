#include "core/ItemCodes.h"
#include "tests/support/ItemRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mz {
namespace {

// Every code of up to four places from letters that mean something, blanks and letters that do not:
// the item keeps them, so a map file is saved back exactly as it was loaded.
TEST(ItemCodes, EveryCodeAFileCanHoldComesBackAsItWas) {
    const std::string letters = "SCRPLNEDGBU xq";
    std::vector<std::string> codes = {""};
    for (std::size_t length = 1; length <= 4; ++length) {
        const std::size_t before = codes.size();
        for (std::size_t i = 0; i < before; ++i)
            if (codes[i].size() == length - 1)
                for (const char letter : letters)
                    codes.push_back(codes[i] + letter);
    }
    for (const std::string& code : codes)
        for (const char* picture : {"Yes", "No", "", "yes", "Yes "}) {
            const StructureRow row{"----Item", code, code, picture};
            ASSERT_EQ(codesOf(itemFromCodes(row)), row) << "\"" << code << "\" / \"" << picture << "\"";
        }
}

TEST(ItemCodes, CodesGiveTheFlagsAndOnlyOddOnesAreKeptAsSpelled) {
    struct Case {
        StructureRow row;
        ItemFlags flags;
        bool spelled;
    };
    const Case cases[] = {
        {{"x", "S  ", "EN ", "No"}, {}, false},
        {{"x", "SRL", "GBU", "Yes"},
         {CheckStyle::Radio, ColumnBreak::WithBar, Availability::Grayed, Weight::Bold, StartState::Unchecked,
          ItemPicture::Yes},
         false},
        {{"x", "SPN", "DNC", "No"},
         {CheckStyle::PicturePair, ColumnBreak::WithoutBar, Availability::Disabled, Weight::Normal, StartState::Checked,
          ItemPicture::No},
         false},
        // Short codes read as none where they end; the file's spelling is kept.
        {{"x", "S", "E", ""},
         {CheckStyle::None, ColumnBreak::None, Availability::Enabled, Weight::Unmarked, StartState::NotChecked,
          ItemPicture::Unmarked},
         true},
        // Letters the codes do not know count as none.
        {{"x", "XQZ", "xxx", "maybe"},
         {CheckStyle::None, ColumnBreak::None, Availability::Unmarked, Weight::Unmarked, StartState::Unmarked,
          ItemPicture::Unmarked},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.TypeCode + "/" + c.row.StateCode + "/" + c.row.PictureFlag);
        const MenuItem item = itemFromCodes(c.row);
        EXPECT_EQ(item.flags, c.flags);
        EXPECT_EQ(item.spelling != CodeSpelling{}, c.spelled);
    }
    EXPECT_EQ(codesOf(newItem("Edit")), (StructureRow{"Edit", "S  ", "EN ", "No"}));
}

TEST(ItemCodes, SettingAFlagWritesItsLetterIntoItsPlaceAndKeepsTheOthers) {
    struct Case {
        StructureRow before;
        ItemFlagChange change;
        StructureRow after;
    };
    const Case cases[] = {
        {{"x", "S  ", "EN ", "No"}, {.weight = Weight::Bold}, {"x", "S  ", "EB ", "No"}},
        // A short code is filled with blanks first; the other code stays short.
        {{"x", "S", "E", "No"}, {.weight = Weight::Bold}, {"x", "S", "EB ", "No"}},
        // Unknown letters in the other places stay; setting a flag to what it is still writes its letter.
        {{"x", "QXZ", "XNx", "No"}, {.checkStyle = CheckStyle::None}, {"x", "Q Z", "XNx", "No"}},
        {{"x", "SCL", "EN", "No"},
         {.checkStyle = CheckStyle::PicturePair, .startState = StartState::Checked, .picture = ItemPicture::Yes},
         {"x", "SPL", "ENC", "Yes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.TypeCode + "/" + c.before.StateCode);
        EXPECT_EQ(codesOf(withFlags(itemFromCodes(c.before), c.change)), c.after);
        EXPECT_EQ(withFlags(itemFromCodes(c.before), c.change), itemFromCodes(c.after));
    }
}

} // namespace
} // namespace mz
