/*
 * Drives the menu behaviour panel of the editor window with clicks and scripted dialog answers,
 * then checks its widgets, the structure's settings and the favourites stored in the work
 * database. A test opens the panel, queues the answers that the coming clicks will ask for,
 * clicks, and compares what the panel shows with what the structure or the database holds. Answers
 * have to be queued before the click that needs them. The settings belong to the loaded structure,
 * so a click on an option writes to them and a loaded map sets the panel's controls. Colours pass
 * through bgr() wherever a QColor is compared with a stored number.
 */
#include "core/MapFile.h"
#include "core/WorkDatabase.h"
#include "editor/EditingMenu.h"
#include "tests/gui/EditorWindowTest.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <cstdlib>
#include <map>

namespace mz::test {
namespace {

/// A colour value as the generated code writes it: 0x00BBGGRR.
std::int32_t bgr(int red, int green, int blue) {
    // Shifts bind tighter than the bitwise or, so no brackets are needed. Each part must lie in 0
    // to 255, or it would spill into its neighbour: bgr(0x12, 0x34, 0x56) gives 0x563412.
    return red | green << 8 | blue << 16;
}

// Drops the alpha channel, so two colours that differ in opacity alone give the same number.
std::int32_t bgr(const QColor& colour) {
    return bgr(colour.red(), colour.green(), colour.blue());
}

// Adds the panel's own steps and readings to the editor window fixture. The widgets are looked up
// by object name on each call, so the helpers hold no state between steps.
class BehaviourPanelTest : public EditorWindowTest {
protected:
    void openPanel() { chooseFromEditingMenu(-1, kMenuBehaviourId); }
    void choose(const QString& option) {
        // Clicks near the left edge at half height, where the radio's indicator is drawn, because
        // a click far to the right could fall outside the part of a wide radio that reacts. The
        // ASSERT lines leave this helper only: after a failure the calling test is marked as
        // failed but runs on.
        QRadioButton& radio = child<QRadioButton>(option);
        ASSERT_TRUE(radio.isVisible()) << option.toStdString();
        QTest::mouseClick(&radio, Qt::LeftButton, {}, QPoint(6, radio.height() / 2));
        ASSERT_TRUE(radio.isChecked()) << option.toStdString();
    }
    // Hands out a reference, so a test that compares before and after has to take a copy first.
    const BehaviourSettings& settings() { return structure().settings(); }
    QListWidget& favourites() { return child<QListWidget>("List5"); }
    std::vector<std::string> listedFavourites() {
        std::vector<std::string> names;
        for (int i = 0; i < favourites().count(); ++i)
            names.push_back(favourites().item(i)->text().toStdString());
        return names;
    }
    // Opens the database afresh from the program's folder, so it reports what was really stored
    // and not what the list shows. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value; a database that does not open is recorded as a failure and gives an empty
    // list.
    std::vector<ColourFavourite> storedFavourites() {
        auto database = WorkDatabase::open(m_app.path());
        EXPECT_TRUE(database);
        return database ? database->favourites().value() : std::vector<ColourFavourite>{};
    }
    void clickFavourite(int row) { clickEntry(favourites(), row); }
    // The sample's colours are read from the label's palette, not from drawn pixels, so the
    // style's shading has no influence on them.
    QColor sampleBack() { return child<QLabel>("Label5(2)").palette().color(QPalette::Window); }
    QColor sampleText() { return child<QLabel>("Label5(2)").palette().color(QPalette::WindowText); }
};

/// The place of a widget in the panel's coordinates.
QRect placeIn(const QWidget& panel, const QWidget& widget) {
    // geometry() is relative to the direct parent, which differs for controls inside the picture
    // boxes. mapTo() brings nested widgets to the same coordinates, so they can be compared with
    // the frame.
    return QRect(widget.mapTo(&panel, QPoint(0, 0)), widget.size());
}

// Walks a table of expected controls first, then checks relations between controls that a table
// row cannot express: alignment, column order, colours and the untouched state of the structure.
TEST_F(BehaviourPanelTest, StartsWithEveryControlShownWholeAlignedAndTheSystemButtonColours) {
    openPanel();
    const struct {
        const char* name;
        const char* container;
        // Stays empty for the list and the picture boxes, because the loop below reads a caption
        // from buttons and labels only.
        const char* caption;
        bool enabled;
        // Compared for buttons only. In the rows of labels, the list and the picture boxes the
        // value has no effect.
        bool checked;
    } controls[] = {
        {"Option6(0)", "Picture3(0)", "PopUpMenu will appear to the left/down side where mouse will be clicked. ", true,
         true},
        {"Option6(1)", "Picture3(0)", "PopUpMenu will appear to the right/down side where mouse will be clicked. ",
         true, false},
        {"Option6(2)", "Picture3(0)", "PopUpMenu will appear to the center/down side where mouse will be clicked. ",
         true, false},
        {"Option7(0)", "Picture3(1)", "PopUpMenu will be triggered with right click.", true, false},
        {"Option7(1)", "Picture3(1)", "PopUpMenu will be triggered with left click.", true, true},
        {"Option1(0)", "Picture3(2)", "Default colors", true, true},
        {"Option1(1)", "Picture3(2)", "Colorized by me", true, false},
        {"Label5(0)", "Picture3(2)", "Favourites:", true, false},
        {"List5", "Picture3(2)", "", false, false},
        {"Command9", "Picture3(2)", "ReadMe1st", true, false},
        {"Label5(2)", "Picture3(2)", "Item text", true, false},
        {"Command2(0)", "Picture3(2)", "Get text color", false, false},
        {"Command2(1)", "Picture3(2)", "Get bkg color", false, false},
        {"Command2(2)", "Picture3(2)", "Save color combination", false, false},
        {"Command2(3)", "Picture3(2)", "Delete color combination", false, false},
        {"Label6", "Frame7", "Nothing here works for sys menu !", true, false},
        {"Command7", "Frame7", "OK", true, false},
        {"Picture3(0)", "Frame7", "", true, false},
        {"Picture3(1)", "Frame7", "", true, false},
        {"Picture3(2)", "Frame7", "", true, false},
    };
    QGroupBox& frame = child<QGroupBox>("Frame7");
    // Geometries are collected per container because they are in the parent's coordinates;
    // rectangles from different containers would overlap by number without touching on the screen.
    std::map<std::string, std::vector<QRect>> placesByContainer;
    for (const auto& control : controls) {
        SCOPED_TRACE(control.name);
        QWidget& widget = child<QWidget>(control.name);
        EXPECT_TRUE(widget.isVisible());
        EXPECT_EQ(widget.parentWidget()->objectName(), control.container);
        EXPECT_EQ(widget.isEnabled(), control.enabled);
        QString caption;
        // Radio buttons and push buttons both derive from QAbstractButton, so one branch reads the
        // caption and the checked state of both. A plain push button is not checkable and reports
        // false.
        if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
            caption = button->text();
            EXPECT_EQ(button->isChecked(), control.checked);
        } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
            caption = label->text();
        }
        EXPECT_EQ(caption, control.caption);
        // Nothing is cut: each control is as large as its caption needs, and inside its container.
        EXPECT_GE(widget.width(), widget.minimumSizeHint().width());
        EXPECT_GE(widget.height(), widget.minimumSizeHint().height());
        if (!caption.isEmpty()) {
            // The full size hint is demanded only where there is text. The list and the picture
            // boxes have to meet just the minimum hint above.
            EXPECT_GE(widget.width(), widget.sizeHint().width()) << "the whole caption shows";
            EXPECT_GE(widget.height(), widget.sizeHint().height()) << "the whole caption shows";
        }
        EXPECT_TRUE(widget.parentWidget()->contentsRect().contains(widget.geometry())) << "it is not cut";
        // The check before this one covers the direct parent; this one makes sure that a control
        // in a picture box also lies within the outer frame, whatever the box's own place is.
        EXPECT_TRUE(frame.contentsRect().contains(placeIn(frame, widget)));
        placesByContainer[control.container].push_back(widget.geometry());
    }
    // No control lies over another.
    for (const auto& [container, places] : placesByContainer)
        for (std::size_t i = 0; i < places.size(); ++i)
            for (std::size_t j = i + 1; j < places.size(); ++j)
                EXPECT_FALSE(places[i].intersects(places[j])) << container << ": controls " << i << " and " << j;

    // The three panels form one column; the colour panel's controls stand in three aligned columns.
    const auto left = [this](const char* name) { return child<QWidget>(name).geometry().left(); };
    const auto width = [this](const char* name) { return child<QWidget>(name).width(); };
    for (const char* panel : {"Picture3(1)", "Picture3(2)"}) {
        EXPECT_EQ(left(panel), left("Picture3(0)")) << panel;
        EXPECT_EQ(width(panel), width("Picture3(0)")) << panel;
    }
    // The first name of a column sets the left edge for the others, and the last name sets the
    // width for the push buttons. Reordering a column therefore changes what the rest is measured
    // against; the last entry of a column with push buttons must itself be a push button.
    const std::vector<std::vector<const char*>> columns = {{"Option1(0)", "Option1(1)", "Command2(0)", "Command2(1)"},
                                                           {"Label5(0)", "List5"},
                                                           {"Command9", "Label5(2)", "Command2(2)", "Command2(3)"}};
    for (const auto& column : columns)
        for (const char* name : column) {
            EXPECT_EQ(left(name), left(column.front())) << name;
            // Radio buttons, labels and the list are left out of the width check, since their
            // widths follow other needs than those of the buttons.
            if (qobject_cast<QPushButton*>(&child<QWidget>(name))) {
                EXPECT_EQ(width(name), width(column.back())) << name << ": the buttons of a column share a width";
            }
        }
    // QRect::right() is left + width - 1, so a control at 0 with width 10 ends at 9 and its
    // neighbour may start at 10. The strict comparison allows touching but no shared pixel.
    EXPECT_LT(child<QWidget>("Command2(0)").geometry().right(), left("List5"));
    EXPECT_LT(child<QWidget>("List5").geometry().right(), left("Command9"));

    // The caption is clear of the note below it, and OK lies under the panels.
    QStyleOptionGroupBox option;
    // initFrom() takes over state, rectangle, palette and font metrics from the widget, but knows
    // nothing of a group box's title or parts. Without the text and the sub-controls set by hand,
    // the style could not work out where the title lies.
    option.initFrom(&frame);
    option.text = frame.title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect title = frame.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &frame);
    EXPECT_FALSE(title.intersects(child<QWidget>("Label6").geometry()));
    EXPECT_GT(child<QWidget>("Picture3(0)").geometry().top(), child<QWidget>("Label6").geometry().bottom());
    EXPECT_GT(child<QWidget>("Command7").geometry().top(), child<QWidget>("Picture3(2)").geometry().bottom());
    EXPECT_EQ(favourites().count(), 0);

    // The sample shows the palette's button colours, and those are the structure's colours; starting
    // with them is no change of the user's.
    const QPalette system = QGuiApplication::palette();
    // The expected colours are read from the application's palette at run time, so the test holds
    // under any desktop theme.
    EXPECT_EQ(sampleBack(), system.color(QPalette::Button));
    EXPECT_EQ(sampleText(), system.color(QPalette::ButtonText));
    EXPECT_EQ(settings().menuBackColour, bgr(system.color(QPalette::Button)));
    EXPECT_EQ(settings().menuTextColour, bgr(system.color(QPalette::ButtonText)));
    EXPECT_EQ(settings().colourMode, ColourMode::DefaultColours);
    // Opening the panel has put the system colours into the settings by now, so this would catch
    // an opening that counts as an edit.
    EXPECT_FALSE(structure().isModified());
    EXPECT_EQ(child<QLabel>("Label5(2)").alignment(), Qt::AlignCenter);
    EXPECT_EQ(child<QLabel>("Label5(2)").frameShape(), QFrame::Box);

    // The panel lies on the window's own colours, only its caption red; the note keeps its green on
    // a black strip of its own, the colour panel its grey.
    QLabel& note = child<QLabel>("Label6");
    EXPECT_EQ(note.palette().color(QPalette::WindowText), QColor(0x80, 0xFF, 0x80));
    // The palette alone would not prove the black strip, so the label is drawn into an image. The
    // pixel next to the corner is background, clear of the text.
    const QImage noteDrawn = note.grab().toImage();
    EXPECT_EQ(QColor(noteDrawn.pixel(1, 1)), QColor(Qt::black));
    EXPECT_EQ(child<QWidget>("Picture3(2)").palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(frame.palette().color(QPalette::WindowText), QColor(Qt::red));
    const QColor windowColour = form().palette().color(QPalette::Window);
    EXPECT_EQ(frame.palette().color(QPalette::Window), windowColour);
    // The style shades a frame's inside a little; no black cover.
    const QImage drawn = frame.grab().toImage();
    // A point a few pixels in from the bottom right corner lies inside the frame's line and away
    // from the controls. Lightness runs from 0 to 255, so the tolerance of 8 allows the style's
    // shading but not a dark fill.
    const QColor inside(drawn.pixel(drawn.width() - 6, drawn.height() - 6));
    EXPECT_LE(std::abs(inside.lightness() - windowColour.lightness()), 8) << inside.name().toStdString();
    // Child widgets inherit palette colours from their parent in Qt, so the red set on the frame
    // would reach the option texts unless the boxes restore the window's own text colour.
    for (const char* panel : {"Picture3(0)", "Picture3(1)"}) {
        const QWidget& options = child<QWidget>(panel);
        EXPECT_EQ(options.palette().color(QPalette::WindowText), form().palette().color(QPalette::WindowText))
            << panel << ": the options' texts are not the caption's red";
    }
}

TEST_F(BehaviourPanelTest, TheOptionsAreTheStructuresSettings) {
    openPanel();
    // The rows build on each other and their order matters: each click changes one of the two
    // settings and the other keeps the value from earlier rows. The second row clicks only a
    // trigger option, for example, and still expects RightDown from the first.
    const struct {
        const char* option;
        PopupAlignment alignment;
        TriggerButton trigger;
    } cases[] = {
        {"Option6(1)", PopupAlignment::RightDown, TriggerButton::LeftClick},
        {"Option7(0)", PopupAlignment::RightDown, TriggerButton::RightClick},
        {"Option6(2)", PopupAlignment::CenterDown, TriggerButton::RightClick},
        {"Option6(0)", PopupAlignment::LeftDown, TriggerButton::RightClick},
        {"Option7(1)", PopupAlignment::LeftDown, TriggerButton::LeftClick},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        choose(c.option);
        EXPECT_EQ(settings().popupAlignment, c.alignment);
        EXPECT_EQ(settings().triggerButton, c.trigger);
        EXPECT_TRUE(structure().isModified());
    }
}

// Follows the two colours through one session: switching to user colours, a chosen colour, a
// cancelled dialog, black, the reset by the default option, and user colours again.
TEST_F(BehaviourPanelTest, UserColoursComeFromTheColourDialogAndDefaultColoursResetThem) {
    openPanel();
    const QPalette system = QGuiApplication::palette();
    choose("Option1(1)");
    EXPECT_EQ(settings().colourMode, ColourMode::UserColours);
    EXPECT_EQ(sampleBack(), system.color(QPalette::Button)) << "the sample keeps its colours";
    for (const char* name : {"Command2(0)", "Command2(1)", "Command2(2)", "Command2(3)", "List5"})
        EXPECT_TRUE(child<QWidget>(name).isEnabled()) << name;

    m_dialogs.expectColour(QColor(0x12, 0x34, 0x56));
    click("Command2(0)");
    // The dialog's red 0x12 ends up in the lowest byte and its blue 0x56 in the highest of the
    // three, which gives 0x563412.
    EXPECT_EQ(settings().menuTextColour, 0x563412);
    EXPECT_EQ(sampleText(), QColor(0x12, 0x34, 0x56));
    // An empty optional plays the user closing the colour dialog without a choice.
    m_dialogs.expectColour(std::nullopt);
    click("Command2(1)");
    EXPECT_EQ(settings().menuBackColour, bgr(system.color(QPalette::Button))) << "a cancelled dialog keeps it";
    m_dialogs.expectColour(QColor(Qt::black));
    click("Command2(1)");
    // Black is stored as 0, so code that took zero for "nothing chosen" would fail here, right
    // after the cancelled dialog that must leave the value alone.
    EXPECT_EQ(settings().menuBackColour, 0) << "black is a colour";
    EXPECT_EQ(sampleBack(), QColor(Qt::black));
    for (const auto& asked : m_dialogs.callsOf(ScriptedDialogs::Kind::Colour))
        EXPECT_EQ(asked.text, "#000000") << "the dialog starts at black";

    choose("Option1(0)");
    EXPECT_EQ(settings().colourMode, ColourMode::DefaultColours);
    // 12632256 is 0xC0C0C0, the grey checked on the sample two lines on. The reset goes to this
    // fixed grey and to black text, not back to the system's button colours that the panel started
    // with.
    EXPECT_EQ(settings().menuBackColour, 12632256);
    EXPECT_EQ(settings().menuTextColour, 0);
    EXPECT_EQ(sampleBack(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(sampleText(), QColor(Qt::black));
    for (const char* name : {"Command2(0)", "Command2(1)", "Command2(2)", "Command2(3)", "List5"})
        EXPECT_FALSE(child<QWidget>(name).isEnabled()) << name;
    // The black background chosen earlier does not come back: going over to user colours carries
    // on from the reset values.
    choose("Option1(1)");
    EXPECT_EQ(sampleBack(), QColor(0xC0, 0xC0, 0xC0)) << "user colours start from what the sample shows";
}

// One running story on a single database, so each step relies on the favourites, the selection and
// the colours left by the steps before it.
TEST_F(BehaviourPanelTest, FavouritesAreSavedUpdatedChosenAndDeletedByTheirExactName) {
    openPanel(); // an empty table: an empty list and no message
    choose("Option1(1)");
    m_dialogs.expectColour(QColor(0, 0, 255));
    click("Command2(0)");
    m_dialogs.expectInput("Blue");
    click("Command2(2)");
    // Takes the latest input dialog, since the recorder keeps the earlier ones too.
    const auto asked = m_dialogs.callsOf(ScriptedDialogs::Kind::Input).back();
    EXPECT_EQ(asked.text, "Enter the name of new color combination");
    EXPECT_EQ(asked.title, "SaveMenuColors");
    EXPECT_EQ(asked.startText, "") << "no favourite is selected";
    // A copy of the number, because the background changes further down while the favourite "blue"
    // must still hold this value at that point.
    const std::int32_t back = settings().menuBackColour;
    EXPECT_EQ(storedFavourites(), (std::vector<ColourFavourite>{{"Blue", bgr(0, 0, 255), back}}));
    EXPECT_EQ(listedFavourites(), (std::vector<std::string>{"Blue"}));

    // Letter case makes another favourite.
    m_dialogs.expectColour(QColor(255, 0, 0));
    // The text colour is now red and the background is unchanged, so the two favourites differ in
    // name by case alone and in content by their text colour.
    click("Command2(0)");
    m_dialogs.expectInput("blue");
    click("Command2(2)");
    EXPECT_EQ(listedFavourites(), (std::vector<std::string>{"Blue", "blue"}));

    // Choosing a favourite takes its colours.
    clickFavourite(0);
    // The current text colour was red from the save before, so blue here can only have come from
    // the chosen row.
    EXPECT_EQ(settings().menuTextColour, bgr(0, 0, 255));
    EXPECT_EQ(sampleText(), QColor(0, 0, 255));

    // Saving under an existing name, offered as the default answer, updates that favourite only.
    m_dialogs.expectColour(QColor(0, 255, 0));
    // Only the background turns green. The favourite itself changes when it is saved under its
    // name, not when the colour is picked.
    click("Command2(1)");
    m_dialogs.expectInput("Blue");
    // An update reports itself with a message, unlike the first save of a new name, for which no
    // message was queued.
    m_dialogs.expectMessage();
    click("Command2(2)");
    EXPECT_EQ(m_dialogs.callsOf(ScriptedDialogs::Kind::Input).back().startText, "Blue");
    EXPECT_EQ(m_dialogs.messages().back(), "Blue updated.");
    EXPECT_EQ(m_dialogs.calls().back().title, "Q.X. Menu Zindle ");
    // "Blue" keeps its blue text and gains the green background, while "blue" keeps its red text
    // and the old background. A comparison of names that ignored case would have changed the wrong
    // row or both.
    EXPECT_EQ(storedFavourites(),
              (std::vector<ColourFavourite>{{"Blue", bgr(0, 0, 255), bgr(0, 255, 0)}, {"blue", bgr(255, 0, 0), back}}));
    EXPECT_EQ(listedFavourites(), (std::vector<std::string>{"Blue", "blue"}));

    // An empty answer saves nothing; a name outside the code page is refused.
    m_dialogs.expectInput("");
    click("Command2(2)");
    // The escaped bytes are the UTF-8 form of U+03A9, which windows-1252 does not have. The order
    // of answers follows the dialogs: the name, the refusal, then a second question, which the
    // empty answer ends.
    m_dialogs.expectInput(QString::fromUtf8("\xce\xa9mega"));
    m_dialogs.expectMessage();
    m_dialogs.expectInput("");
    click("Command2(2)");
    EXPECT_TRUE(m_dialogs.messages().back().contains("U+03A9")) << m_dialogs.messages().back().toStdString();
    EXPECT_EQ(m_dialogs.callsOf(ScriptedDialogs::Kind::Input).back().startText, QString::fromUtf8("\xce\xa9mega"))
        << "asked again with the typed name";
    EXPECT_EQ(storedFavourites().size(), 2u);

    // Deleting asks first; No keeps the favourite.
    clickFavourite(1);
    m_dialogs.expectYesNo(false);
    click("Command2(3)");
    const auto questions = m_dialogs.callsOf(ScriptedDialogs::Kind::YesNo);
    // Has to be an ASSERT, because back() on an empty list is undefined.
    ASSERT_EQ(questions.size(), 1u) << "deleting asks first";
    const auto& question = questions.back();
    EXPECT_EQ(question.text, "Delete the color combination \"blue\"?");
    EXPECT_EQ(question.title, "Q.X. Menu Zindle ");
    EXPECT_EQ(storedFavourites().size(), 2u);
    m_dialogs.expectYesNo(true);
    click("Command2(3)");
    EXPECT_EQ(listedFavourites(), (std::vector<std::string>{"Blue"}));
    EXPECT_EQ(storedFavourites(), (std::vector<ColourFavourite>{{"Blue", bgr(0, 0, 255), bgr(0, 255, 0)}}));
}

// Uses one map in which every setting differs from the panel's start and one with default
// settings, and loads them in turn so that each control has to change both ways.
TEST_F(BehaviourPanelTest, ALoadedMapSelectsItsSettingsAndColours) {
    BehaviourSettings user;
    user.popupAlignment = PopupAlignment::CenterDown;
    user.triggerButton = TriggerButton::RightClick;
    user.colourMode = ColourMode::UserColours;
    user.menuBackColour = bgr(0, 128, 255);
    user.menuTextColour = bgr(255, 255, 0);
    const auto userMap = m_user.write("user.map", formatMapFile(itemsOf({newItemRow("Edit")}), user, "0000000001"));
    const auto defaultMap = m_user.write("default.map", formatMapFile(itemsOf({newItemRow("Edit")}), {}, "0000000002"));
    // The panel is already open when the maps are loaded, so it has to follow the load and not
    // merely read the settings when it opens.
    openPanel();

    load(userMap);
    EXPECT_TRUE(child<QRadioButton>("Option6(2)").isChecked());
    EXPECT_TRUE(child<QRadioButton>("Option7(0)").isChecked());
    EXPECT_TRUE(child<QRadioButton>("Option1(1)").isChecked());
    EXPECT_EQ(sampleBack(), QColor(0, 128, 255));
    EXPECT_EQ(sampleText(), QColor(255, 255, 0));
    EXPECT_TRUE(button("Command2(2)").isEnabled());
    EXPECT_TRUE(favourites().isEnabled());
    // Loading checks radio buttons from code. If that were handled like a user's click, it could
    // write settings back, reset the map's colours or mark the structure as modified.
    EXPECT_EQ(settings(), user) << "showing the settings changes none of them";
    EXPECT_FALSE(structure().isModified());

    load(defaultMap);
    EXPECT_TRUE(child<QRadioButton>("Option6(0)").isChecked());
    EXPECT_TRUE(child<QRadioButton>("Option7(1)").isChecked());
    EXPECT_TRUE(child<QRadioButton>("Option1(0)").isChecked());
    // A map with default settings shows the fixed grey and black, not the system colours that a
    // panel opened on a new structure shows.
    EXPECT_EQ(sampleBack(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(sampleText(), QColor(Qt::black));
    EXPECT_FALSE(button("Command2(0)").isEnabled());
    EXPECT_FALSE(favourites().isEnabled());
}

TEST_F(BehaviourPanelTest, WithoutAUsableWorkDatabaseThePanelOpensWithAnEmptyListAndSaysWhy) {
    // The length is given because the literal holds zero bytes, at which a plain conversion from a
    // C string would stop at once. It counts 4 bytes, 15 characters of text and the closing zero,
    // 20 in all.
    const std::string jetBytes = std::string("\x00\x01\x00\x00Standard Jet DB\x00", 20) + std::string(200, '\x7f');
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    } cases[] = {
        {"a file of another program", [&](const auto& path) { m_app.write(path.filename().string(), jetBytes); },
         "is not a work database"},
        {"a folder", [](const auto& path) { std::filesystem::create_directory(path); }, "is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto database = m_app / "my.mdb";
        // remove_all() takes files, folders and missing paths alike, so the second pass can put a
        // folder where the first left a file.
        std::filesystem::remove_all(database);
        c.make(database);
        // Empties the record so that the positions 0 and 1 used below count the messages of this
        // pass only.
        m_dialogs.clearCalls();
        m_dialogs.expectMessage();
        openPanel();
        EXPECT_TRUE(child<QGroupBox>("Frame7").isVisible());
        EXPECT_EQ(favourites().count(), 0);
        const QString shown = m_dialogs.messages().at(0);
        EXPECT_TRUE(shown.contains(QString::fromStdString(database.string()))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(c.reason)) << shown.toStdString();

        // The save button is enabled only under user colours, so they have to be chosen before a
        // save can be tried.
        choose("Option1(1)");
        m_dialogs.expectInput("Sea");
        m_dialogs.expectMessage();
        click("Command2(2)");
        EXPECT_EQ(m_dialogs.messages().at(1), shown);
        // Holds for the first case only; a folder has no bytes to compare.
        if (std::filesystem::is_regular_file(database)) {
            EXPECT_EQ(TempFolder::read(database), jetBytes) << "the foreign file is left untouched";
        }
        // Puts the panel back to default colours, so the next pass starts from the same choice as
        // the first.
        choose("Option1(0)");
    }
}

TEST_F(BehaviourPanelTest, ReadMe1stExplainsAndOkHidesThePanel) {
    openPanel();
    m_dialogs.expectMessage();
    click("Command9");
    EXPECT_EQ(m_dialogs.messages().back(),
              "This stuff works, but changes color of menus on all, opened windows, so as result when ur colorised "
              "menu poping up all windows slightly flicker which is ugly, but when ur menu closed, default settings "
              "are restored. So don't worry, it just looks a kind of non proffessional.");
    EXPECT_EQ(m_dialogs.calls().back().title, "Q.X. Menu Zindle ");
    // A copy is needed here: a reference would be compared with itself after the click and could
    // not show a change.
    const BehaviourSettings before = settings();
    click("Command7");
    EXPECT_FALSE(child<QGroupBox>("Frame7").isVisible());
    EXPECT_EQ(settings(), before);
}

} // namespace
} // namespace mz::test
