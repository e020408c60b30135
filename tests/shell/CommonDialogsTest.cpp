/*
 * Runs the file and colour dialogs against scripted answers, so no real dialog opens. Each answer
 * is queued before the call that takes it, and the last entry of calls() then shows what the
 * dialog was asked to display. The structure model carries state from one call to the next: an
 * accepted open dialog stores its path there, and a later save dialog takes its starting file from
 * it.
 */
#include "shell/CommonDialogs.h"
#include "editor/ColourValue.h"
#include "editor/StructureModel.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WidgetTest.h"

namespace mz {
namespace {

using test::ScriptedDialogs;
using test::WidgetTest;

TEST_F(WidgetTest, OpenDialogRecordsTheChosenPathAndTheSaveDialogStartsFromIt) {
    ScriptedDialogs dialogs;
    StructureModel structure;
    const FilterList filters = mapFileFilters();

    dialogs.expectSaveFile("");
    EXPECT_EQ(ShowFileDialog(dialogs, "Save", filters, "/app", "Q.X. Menu Zindle", structure), "");
    EXPECT_EQ(dialogs.calls().back().startText, "") << "no MapFilePath yet: no starting file";

    dialogs.expectOpenFile("");
    EXPECT_EQ(ShowFileDialog(dialogs, "Open", filters, "/app", "Q.X. Menu Zindle", structure), "");
    EXPECT_EQ(structure.structure().mapFilePath(), "") << "a cancelled open dialog changes nothing";

    dialogs.expectOpenFile(QString::fromUtf8("/menus/Café.frm"));
    EXPECT_EQ(ShowFileDialog(dialogs, "Open", filters, "/app", "Q.X. Menu Zindle", structure),
              QString::fromUtf8("/menus/Café.frm"));
    // The dialog answers in Unicode but the model holds code-page bytes, so the é is compared as
    // the single byte E9.
    EXPECT_EQ(structure.structure().mapFilePath(), "/menus/Caf\xe9.frm") << "whatever the kind of file";

    dialogs.expectSaveFile("/menus/new.map");
    EXPECT_EQ(ShowFileDialog(dialogs, "Save", filters, "/app", "Q.X. Menu Zindle", structure), "/menus/new.map");
    // The starting file is the stored path with its extension changed: /menus/Café.frm is offered
    // as /menus/Café.map.
    EXPECT_EQ(dialogs.calls().back().startText, QString::fromUtf8("/menus/Café.map")) << "a form is never offered";
    EXPECT_EQ(dialogs.calls().back().startFolder, "/app");
    EXPECT_EQ(dialogs.calls().back().title, "Q.X. Menu Zindle");
    EXPECT_EQ(structure.structure().mapFilePath(), "/menus/Caf\xe9.frm") << "the save dialog does not set it";

    // Any other mode shows nothing (the scripted dialogs would fail on a call) and gives nothing.
    EXPECT_EQ(ShowFileDialog(dialogs, "open", filters, "/app", "Q.X. Menu Zindle", structure), "");
}

TEST_F(WidgetTest, FilterListsAreShownAsDescriptionAndPattern) {
    EXPECT_EQ(filterText(importFormFilters()[0]), "Frm Files (*.frm)");
    EXPECT_EQ(filterText(replacementFormFilters()[0]), "Frm Files (*.Frm)");
    EXPECT_EQ(filterText(mapFileFilters()[0]), "Map Files (*.Map)");
    EXPECT_EQ(filterText(mapFileFilters()[1]), "All Files (*.*)");
}

TEST_F(WidgetTest, ColourDialogGivesWindowsColourValuesAndMinusOneOnCancel) {
    ScriptedDialogs dialogs;
    const struct {
        std::optional<QColor> chosen;
        // Red sits in the lowest byte, so red 11, green 22, blue 33 (hex) give 0x00332211, and 192
        // x (1 + 256 + 65536) = 12632256. Black is 0, which is why a cancel needs a value outside
        // the colours, -1.
        std::int32_t value;
    } cases[] = {{std::nullopt, -1},
                 {QColor(Qt::black), 0},
                 {QColor(0x11, 0x22, 0x33), 0x00332211},
                 {QColor(192, 192, 192), 12632256}};
    for (const auto& c : cases) {
        dialogs.expectColour(c.chosen);
        EXPECT_EQ(ShowColorDialog(dialogs), c.value);
        EXPECT_EQ(dialogs.calls().back().text, "#000000") << "the dialog starts at black";
        // Only a chosen colour is converted back, as -1 stands for no colour.
        if (c.chosen) {
            EXPECT_EQ(fromColourValue(c.value), *c.chosen);
        }
    }
}

} // namespace
} // namespace mz
