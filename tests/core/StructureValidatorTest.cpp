/*
 * Holds validateStructure to an empty result for a sound menu and to a list of problems, in row
 * order, for a faulty one. Menus are built from captions alone, four leading hyphens making one
 * level. A problem carries a zero-based row, while its message opens with the one-based row name,
 * and structureRefusalMessage puts a heading above those messages.
 */
#include "core/StructureValidator.h"
#include "tests/support/ItemRows.h"

#include <gtest/gtest.h>

namespace mz {
namespace {

MenuStructure withCaptions(const std::vector<std::string>& captions) {
    MenuStructure s;
    for (const auto& c : captions)
        s.appendRow(newItem(c));
    return s;
}

TEST(StructureValidator, AcceptsSoundStructures) {
    EXPECT_TRUE(validateStructure(withCaptions({})).empty());
    EXPECT_TRUE(validateStructure(withCaptions({"/separator/", "A", "----B", "--------C", "D"})).empty());
}

TEST(StructureValidator, NamesEachRowAtFault) {
    struct Case {
        std::vector<std::string> captions;
        std::vector<int> rows;
        const char* part;
    };
    // In the last case row 1 jumps from level 0 to 2 and row 3 from 1 to 3. Row 2 climbs back from
    // 2 to 1, which is no fault.
    const Case cases[] = {
        {{"----A", "B"}, {0}, "first row must be at the top level"},
        {{"A", "-Exit", "----B"}, {1}, "not a whole number"},
        {{"A", "--------B", "----C", "------------D"}, {1, 3}, "more than one level deeper"},
    };
    for (const auto& c : cases) {
        const auto problems = validateStructure(withCaptions(c.captions));
        // Has to end the test on a mismatch, since the loop below indexes problems by positions in
        // c.rows.
        ASSERT_EQ(problems.size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(problems[i].row, c.rows[i]);
            EXPECT_NE(problems[i].message.find(c.part), std::string::npos) << problems[i].message;
            const auto rowName =
                "Row " + std::to_string(c.rows[i] + 1) + " \"" + c.captions[static_cast<std::size_t>(c.rows[i])] + "\"";
            EXPECT_EQ(problems[i].message.rfind(rowName, 0), 0u) << problems[i].message;
        }
    }
    const auto message = structureRefusalMessage(validateStructure(withCaptions({"----A"})));
    EXPECT_EQ(message.rfind("The structure cannot be generated:\nRow 1 \"----A\"", 0), 0u) << message;
}

TEST(StructureValidator, RefusesMoreRowsThanCommandIds) {
    MenuStructure s;
    // The limit itself still passes; one row more gives a single problem, not one for each row.
    s.setRows(itemsOf(std::vector<StructureRow>(kMaxGeneratedRows, newItemRow("x"))));
    EXPECT_TRUE(validateStructure(s).empty());
    s.appendRow(newItem("one too many"));
    const auto problems = validateStructure(s);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("31769"), std::string::npos);
}

} // namespace
} // namespace mz
