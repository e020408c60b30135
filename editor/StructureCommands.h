#pragma once

#include <QString>

#include <string>

namespace mz {

class Dialogs;
class StructureModel;

/// The commands of the structure editing menu, each working on the structure model and the dialogs
/// alone, so that the menu, keyboard shortcuts and undo can all call the same ones. Each takes the
/// selected row (-1, or any index outside the rows, for none) and returns the row that is selected
/// afterwards (-1 for none). A refused command shows its message and changes nothing; the four
/// fields of a row always change together, so the four lists keep their equal length.
class StructureCommands {
public:
    /// `programTitle` is the title of the "Change String" input box.
    StructureCommands(StructureModel& model, Dialogs& dialogs, QString programTitle);

    int moveRight(int selected);
    int moveLeft(int selected);
    int moveUp(int selected);
    int moveDown(int selected);
    int addItem(int selected);
    int addSeparator(int selected);
    int insertItem(int selected);
    int insertSeparator(int selected);
    int deleteRow(int selected);
    int changeString(int selected);

private:
    bool isRow(int index) const;
    /// False, after the message, when the structure has rows but none is selected.
    bool selectionGiven(int selected);
    void message(const char* text);
    /// The caption typed into an input box; empty when the answer was empty or refused.
    std::string askCaption(const QString& prompt, const QString& title, const QString& defaultText);
    void setCaption(int row, std::string caption);

    StructureModel& m_model;
    Dialogs& m_dialogs;
    QString m_programTitle;
};

} // namespace mz
