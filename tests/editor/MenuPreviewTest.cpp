/*
 * Builds MenuPreview objects from menu structures and checks the popup menu, command ids, picture
 * names and case lines they hold. Expected values are written out by hand, read from the text
 * GeneratePopupMenuCode produces, or taken from a second preview of the same structure. A preview
 * starts with its top menu alone; following a submenu builds that submenu and remembers it, so the
 * tests that count built menus depend on what was opened before.
 */
#include "editor/MenuPreview.h"
#include "tests/support/ItemRows.h"
#include "tests/support/RandomCode.h"

#include "core/MapFile.h"
#include "core/StructureValidator.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WidgetTest.h"
#include "workflows/GeneratorRuns.h"

#include <QImage>
#include <QRegularExpression>

#include <random>

namespace mz {
namespace {

using test::TempFolder;
using test::WidgetTest;

// The defaults describe a plain enabled item without a picture, so a test spells out only the
// codes it is about.
StructureRow item(std::string caption, std::string type = "S  ", std::string state = "EN ",
                  std::string picture = "No") {
    return {std::move(caption), std::move(type), std::move(state), std::move(picture)};
}

// The identifier becomes part of the picture box names: "0123456789" gives
// "MenuPicBox0123456789(0)".
MenuStructure structureOf(std::vector<StructureRow> rows, std::string identifier = "0123456789") {
    MenuStructure structure;
    structure.setRows(itemsOf(std::move(rows)));
    structure.setIdentity({std::move(identifier), "demo.map", "demo.map"});
    return structure;
}

// For structures that must be accepted. A refusal is thrown with its message, which ends the test
// with the reason instead of reading an empty result; tests of refusals call MenuPreview::of
// themselves.
MenuPreview previewOf(const MenuStructure& structure) {
    auto preview = MenuPreview::of(structure);
    if (!preview)
        throw std::runtime_error(preview.error().message);
    return std::move(*preview);
}

// Lists one level only and looks into no submenu, so it builds none. A separator shows as "-".
QStringList captionsOf(const PopupMenu& menu) {
    QStringList captions;
    for (const auto& entry : menu.items)
        captions << (entry.separator ? QString("-") : entry.caption);
    return captions;
}

TEST_F(WidgetTest, TheWorkedExampleShowsAsTheGeneratedCodeBuildsIt) {
    // The example is read from the source tree, so the test does not depend on the folder it is
    // run from.
    const auto folder = std::filesystem::path(MZ_SOURCE_DIR) / "examples";
    auto loaded = LoadStructure(folder / "demo.map", "demo.map", {});
    ASSERT_TRUE(loaded) << loaded.error().message;
    const MenuPreview preview = previewOf(*loaded);

    ASSERT_EQ(captionsOf(preview.menu), (QStringList{"Edit", "Exit"}));
    const PopupMenuItem& edit = preview.menu.items[0];
    const PopupMenuItem& exit = preview.menu.items[1];
    // Ids do not follow row order alone. The submenu's three entries take 1000 to 1002, and the
    // top-level items come above them: Exit 1003, Edit 1004.
    EXPECT_EQ(edit.id, 1004);
    EXPECT_FALSE(edit.choosable()) << "an item that opens a submenu is no command";
    EXPECT_EQ(exit.id, 1003);
    EXPECT_TRUE(exit.isDefault);
    EXPECT_TRUE(exit.choosable());

    ASSERT_TRUE(edit.submenu);
    const PopupMenu& submenu = *edit.submenu;
    ASSERT_EQ(captionsOf(submenu), (QStringList{"Font", "-", "Bold"}));
    const PopupMenuItem& font = submenu.items[0];
    EXPECT_FALSE(font.picture.isNull());
    // Pictures are compared as images, by their pixels, since QPixmap offers no comparison of its
    // own.
    EXPECT_EQ(font.picture.toImage(), MenuPreview::placeholderPicture(0).toImage());
    ASSERT_TRUE(preview.pictures.contains(1002));
    // An item with a single picture names the same box for both states.
    EXPECT_EQ(preview.pictures.at(1002).unchecked, "MenuPicBox0123456789(0)");
    EXPECT_EQ(preview.pictures.at(1002).checked, "MenuPicBox0123456789(0)");
    EXPECT_FALSE(submenu.items[1].selectable());
    const PopupMenuItem& bold = submenu.items[2];
    EXPECT_EQ(bold.id, 1000);
    EXPECT_TRUE(bold.checked);
    EXPECT_FALSE(bold.radioCheck);
    EXPECT_TRUE(bold.picture.isNull());

    EXPECT_EQ(preview.caseLine(1000), "Case 1000'(Edit/Bold)");
    EXPECT_EQ(preview.caseLine(1002), "Case 1002'(Edit/Font)");
    EXPECT_EQ(preview.caseLine(1003), "Case 1003'(Exit)");
    // None of these is a command: 0 is no item's id, 1001 is the separator and 1004 opens the
    // submenu.
    for (const int noCommand : {0, 1001, 1004})
        EXPECT_EQ(preview.caseLine(noCommand), "") << noCommand;
    EXPECT_EQ(preview.alignment, TrackAlignment::Right) << "LeftDown puts the menu left of the point";
    EXPECT_FALSE(preview.menu.textColour);
    EXPECT_FALSE(preview.menu.backColour);
}

TEST_F(WidgetTest, EachCodeLetterBecomesItsLookAndBehaviour) {
    // Each row but the last changes one thing from the plain item or pairs a type with its check
    // state. Codes count by position: L and N are the third letter of the type, R and C the
    // second, and the state's third letter is C or U.
    const MenuPreview preview = previewOf(structureOf({
        item("Bar", "S L"),
        item("NoBar", "S N"),
        item("Radio", "SR ", "ENC"),
        item("Unchecked", "SC ", "ENU"),
        item("Disabled", "S  ", "DN "),
        item("Grayed", "S  ", "GN "),
        item("Default", "S  ", "EB "),
        item("Plain &Key"),
    }));
    struct Expected {
        const char* caption;
        ColumnBreak columnBreak;
        bool radio, checked, isDefault;
        ItemAvailability availability;
    };
    const Expected expected[] = {
        {"Bar", ColumnBreak::WithBar, false, false, false, ItemAvailability::Enabled},
        {"NoBar", ColumnBreak::WithoutBar, false, false, false, ItemAvailability::Enabled},
        {"Radio", ColumnBreak::None, true, true, false, ItemAvailability::Enabled},
        {"Unchecked", ColumnBreak::None, false, false, false, ItemAvailability::Enabled},
        {"Disabled", ColumnBreak::None, false, false, false, ItemAvailability::Disabled},
        {"Grayed", ColumnBreak::None, false, false, false, ItemAvailability::Grayed},
        {"Default", ColumnBreak::None, false, false, true, ItemAvailability::Enabled},
        {"Plain &Key", ColumnBreak::None, false, false, false, ItemAvailability::Enabled},
    };
    // Has to hold before the loop, which indexes both lists with the same i.
    ASSERT_EQ(preview.menu.items.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const PopupMenuItem& entry = preview.menu.items[i];
        SCOPED_TRACE(expected[i].caption);
        EXPECT_EQ(entry.caption, expected[i].caption);
        EXPECT_EQ(entry.columnBreak, expected[i].columnBreak);
        EXPECT_EQ(entry.radioCheck, expected[i].radio);
        EXPECT_EQ(entry.checked, expected[i].checked);
        EXPECT_EQ(entry.isDefault, expected[i].isDefault);
        EXPECT_EQ(entry.availability, expected[i].availability);
        // Top-level rows only: the ids run from 1000 at the last row upward.
        EXPECT_EQ(entry.id, 1000 + static_cast<int>(std::size(expected) - 1 - i));
        // Disabled and Grayed differ in looks only: neither can be chosen.
        EXPECT_EQ(entry.choosable(), expected[i].availability == ItemAvailability::Enabled);
    }
}

TEST_F(WidgetTest, PicturePlaceholdersAreNumberedAsTheBitmapCallsNumberThem) {
    // Guards the image comparisons below: if boxes looked alike whatever their number, those would
    // pass with wrong numbering.
    ASSERT_NE(MenuPreview::placeholderPicture(4).toImage(), MenuPreview::placeholderPicture(5).toImage())
        << "the boxes must show their numbers";
    // Boxes are numbered in row order, two for a pair and one for a single picture: Pair takes 0
    // and 1, One takes 2, the separator takes 3 although it shows none, Checked pair takes 4 and
    // 5, and None takes nothing.
    const MenuStructure structure = structureOf({
        item("Pair", "SP ", "ENU", "Yes"),
        item("----One", "S  ", "EN ", "Yes"),
        item("/separator/", "S  ", "EN ", "Yes"),
        item("Checked pair", "SP ", "ENC", "Yes"),
        item("None"),
    });
    const MenuPreview preview = previewOf(structure);

    TempFolder app;
    CheckVarCounter counter;
    GeneratorContext context{app.path(), &counter, {}};
    // The generator runs on the same structure, so its own bitmap calls supply the expected
    // numbers.
    auto generated = GeneratePopupMenuCode(structure, CodeMode::NormalCode, {}, context);
    ASSERT_TRUE(generated && generated->kind == GeneratorOutcome::Kind::Completed);
    std::map<int, PreviewPictures> fromCode;
    // Captures the item's id, then the box for the unchecked state and the box for the checked
    // one, in the order the call takes them.
    const QRegularExpression bitmapCall(
        R"(SetMenuItemBitmaps\(hPopupMenu\d+,(\d+),1, (MenuPicBox\d+\(\d+\)),(MenuPicBox\d+\(\d+\))\))");
    for (const auto& match : bitmapCall.globalMatch(QString::fromStdString(generated->mainText)))
        fromCode[match.captured(1).toInt()] = {match.captured(2), match.captured(3)};
    // Four rows have pictures. Without this count, a pattern that matched nothing would leave the
    // loop below with nothing to compare.
    ASSERT_EQ(fromCode.size(), 4u);
    ASSERT_EQ(preview.pictures.size(), fromCode.size());
    for (const auto& [id, pictures] : fromCode) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(preview.pictures.contains(id));
        EXPECT_EQ(preview.pictures.at(id).unchecked, pictures.unchecked);
        EXPECT_EQ(preview.pictures.at(id).checked, pictures.checked);
    }

    // The drawn boxes carry the same numbers: a pair shows its unchecked or its checked element.
    const auto& pair = preview.menu.items[0];
    // The item starts unchecked, so the picture to show is the first of its pair.
    EXPECT_EQ(pair.pictureToShow().toImage(), MenuPreview::placeholderPicture(0).toImage());
    EXPECT_EQ(pair.checkedPicture.toImage(), MenuPreview::placeholderPicture(1).toImage());
    ASSERT_TRUE(pair.submenu);
    EXPECT_EQ(pair.submenu->items[0].picture.toImage(), MenuPreview::placeholderPicture(2).toImage());
    EXPECT_TRUE(pair.submenu->items[0].checkedPicture.isNull()) << "one picture for both states";
    EXPECT_TRUE(preview.menu.items[1].separator);
    const auto& checkedPair = preview.menu.items[2];
    EXPECT_TRUE(checkedPair.checked);
    // This one starts checked, so the second of its pair, 4 and 5, is shown.
    EXPECT_EQ(checkedPair.pictureToShow().toImage(), MenuPreview::placeholderPicture(5).toImage());
}

TEST_F(WidgetTest, SubmenusFollowTheDerivedLinks) {
    // Siblings under one parent are one menu, in row order, and paths are the derived ones (B is in
    // C1's path); a separator between an item and its children passes them on to the item above it.
    const MenuPreview nested = previewOf(
        structureOf({item("A"), item("----B"), item("--------B1"), item("----C"), item("--------C1"), item("D")}));
    ASSERT_EQ(captionsOf(nested.menu), (QStringList{"A", "D"}));
    // Following the link builds the submenu. The reference stays good because `nested` lives to
    // the end of the test.
    const PopupMenu& a = *nested.menu.items[0].submenu;
    ASSERT_EQ(captionsOf(a), (QStringList{"B", "C"}));
    EXPECT_EQ(captionsOf(*a.items[0].submenu), QStringList{"B1"});
    EXPECT_EQ(captionsOf(*a.items[1].submenu), QStringList{"C1"});
    // C1 has id 1000 although D is the last row, since the ids of deeper menus come before those
    // of the menus above them.
    EXPECT_EQ(nested.caseLine(a.items[1].submenu->items[0].id), QString("Case %1'(A/B/C/C1)").arg(1000));

    const MenuPreview passedOver = previewOf(structureOf({item("Edit"), item("/separator/"), item("----Font")}));
    ASSERT_EQ(captionsOf(passedOver.menu), (QStringList{"Edit", "-"}));
    ASSERT_TRUE(passedOver.menu.items[0].submenu);
    const PopupMenuItem& font = passedOver.menu.items[0].submenu->items.at(0);
    // The item sits in Edit's submenu, yet its path names the row right above it. The caption
    // "/separator/" and the joining slash give the double slash.
    EXPECT_EQ(passedOver.caseLine(font.id), QString("Case %1'(/separator//Font)").arg(font.id));
}

TEST_F(WidgetTest, SettingsGiveTheSideOfThePointAndTheColoursOfEveryMenu) {
    // The two enums name opposite things: one says where the menu goes, the other which of its
    // edges lies at the point. A menu to the left of the point has its right edge there.
    const std::pair<PopupAlignment, TrackAlignment> sides[] = {{PopupAlignment::LeftDown, TrackAlignment::Right},
                                                               {PopupAlignment::RightDown, TrackAlignment::Left},
                                                               {PopupAlignment::CenterDown, TrackAlignment::Centre}};
    for (const auto& [alignment, side] : sides) {
        MenuStructure structure = structureOf({item("A"), item("----B")});
        BehaviourSettings settings;
        settings.popupAlignment = alignment;
        settings.colourMode = ColourMode::UserColours;
        settings.menuBackColour = 0x0000FF; // red, as the colour value is 0x00BBGGRR
        settings.menuTextColour = 0xFF0000; // blue
        structure.setSettings(settings);
        const MenuPreview preview = previewOf(structure);
        EXPECT_EQ(preview.alignment, side);
        // The colours are set once for the structure, so the submenu has to carry them as well as
        // the top menu.
        for (const PopupMenu* menu : {&preview.menu, preview.menu.items[0].submenu.get()}) {
            // The lowest byte is red: 0x0000FF gives (255, 0, 0), and 0xFF0000 gives (0, 0, 255).
            EXPECT_EQ(menu->backColour, QColor(255, 0, 0));
            EXPECT_EQ(menu->textColour, QColor(0, 0, 255));
        }
    }
}

/// Every shown property of `menu` and, opened, of its submenus, one line per item.
std::string describeOpened(const PopupMenu& menu, const MenuPreview& preview, int depth = 0) {
    std::string text;
    // Goes depth first, so a submenu is described in full before the next item of its parent.
    for (const auto& item : menu.items) {
        text += std::string(static_cast<std::size_t>(depth), ' ') + std::to_string(item.id) + " " +
                item.caption.toStdString() + (item.separator ? " separator" : "") + " break " +
                std::to_string(static_cast<int>(item.columnBreak)) + " state " +
                std::to_string(static_cast<int>(item.availability)) + (item.checked ? " checked" : "") +
                (item.radioCheck ? " radio" : "") + (item.isDefault ? " bold" : "") +
                (item.picture.isNull() ? "" : " picture") + (item.checkedPicture.isNull() ? "" : " checked picture") +
                " " + preview.caseLine(item.id).toStdString() + "\n";
        // Testing the link does not build the submenu; following it on the next line does.
        // Describing a menu therefore opens everything below it.
        if (item.submenu)
            text += describeOpened(*item.submenu, preview, depth + 1);
    }
    return text;
}

/// Opens the submenus of `menu` from the last to the first, each one's own before it is described.
int openBackwards(const PopupMenu& menu) {
    // The result counts the submenus at every depth but not `menu` itself: two submenus, one of
    // them with a submenu of its own, give 3.
    int opened = 0;
    for (auto item = menu.items.rbegin(); item != menu.items.rend(); ++item)
        if (item->submenu)
            opened += 1 + openBackwards(*item->submenu);
    return opened;
}

TEST_F(WidgetTest, ASubmenuIsBuiltTheFirstTimeItOpensAndIsTheSameInWhateverOrderTheyOpen) {
    // The fixed seed gives the same random numbers on every run, so the n in a failure's trace can
    // be found again.
    std::mt19937 random(18);
    for (int n = 0; n < 200; ++n) {
        SCOPED_TRACE(n);
        const MenuStructure structure = test::randomStructure(random, 60);
        // Two previews of one structure, because a preview remembers what was opened in it and
        // each order needs a fresh start.
        const MenuPreview forwards = previewOf(structure);
        const MenuPreview backwards = previewOf(structure);
        EXPECT_EQ(forwards.builtMenuCount(), 1) << "only the top menu is built when the preview opens";
        for (const auto& item : forwards.menu.items)
            EXPECT_FALSE(item.submenu && item.submenu.isBuilt()) << item.caption.toStdString();

        // Opens everything in this preview before any of it is described, so the descriptions
        // compared below come from menus built in different orders.
        const int submenus = openBackwards(backwards.menu);
        EXPECT_EQ(backwards.builtMenuCount(), 1 + submenus);
        const std::string described = describeOpened(forwards.menu, forwards);
        EXPECT_EQ(described, describeOpened(backwards.menu, backwards));
        // The describing above is what opened this preview's submenus. The count is the top menu
        // plus each submenu, as for the other order.
        EXPECT_EQ(forwards.builtMenuCount(), 1 + submenus);
        const PopupMenu copy = forwards.menu; // as the popup menu service keeps it
        // The copy has to reach the submenus already built: had it built its own, the count
        // checked next would rise.
        EXPECT_EQ(describeOpened(copy, forwards), described);
        EXPECT_EQ(forwards.builtMenuCount(), 1 + submenus) << "an opened submenu is built once";
    }
}

TEST_F(WidgetTest, WhatTheGeneratorsRefuseIsExplainedAndAnUnsavedStructureIsShown) {
    const auto empty = MenuPreview::of(structureOf({}));
    ASSERT_FALSE(empty);
    EXPECT_NE(empty.error().message.find("no items"), std::string::npos) << empty.error().message;

    // B is two levels deep directly under A at the top level, so it has no parent one level up.
    const MenuStructure broken = structureOf({item("A"), item("--------B")});
    const auto refused = MenuPreview::of(broken);
    ASSERT_FALSE(refused);
    // The preview must give the same explanation as the validator's findings do, not a wording of
    // its own.
    EXPECT_EQ(refused.error().message, structureRefusalMessage(validateStructure(broken)));

    // The only row gets id 1000, and its single picture is box 0.
    const MenuPreview unsaved = previewOf(structureOf({item("A", "S  ", "EN ", "Yes")}, ""));
    EXPECT_EQ(unsaved.pictures.at(1000).unchecked, "MenuPicBox(0)");
}

} // namespace
} // namespace mz
