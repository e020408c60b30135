#pragma once

#include <string>

namespace mz::test {

/// A VB6 form in the layout the VB6 IDE writes, with `menus` menu controls (top-level menus of 19
/// items each) and, below the form, a Click procedure of `bodyLines` lines for every menu. With
/// 5 000 menus and 14 body lines it has a little over 100 000 lines.
inline std::string generatedForm(int menus, int bodyLines = 14) {
    std::string form;
    form.reserve(static_cast<std::size_t>(menus) * (120 + 40 * static_cast<std::size_t>(bodyLines)));
    const auto line = [&form](const std::string& text) {
        form += text;
        form += "\r\n";
    };
    line("VERSION 5.00");
    line("Begin VB.Form Form1 ");
    line("   Caption         =   \"Generated\"");
    line("   ClientHeight    =   3090");
    for (int i = 0; i < menus; ++i) {
        const bool top = i % 20 == 0;
        const std::string indent = top ? "   " : "      ";
        if (top && i > 0)
            line("   End"); // closes the previous top-level menu
        line(indent + "Begin VB.Menu mnu" + std::to_string(i) + " ");
        line(indent + "   Caption         =   \"&Item " + std::to_string(i) + "\"");
        if (!top)
            line(indent + "End");
    }
    if (menus > 0)
        line("   End");
    line("End");
    line("Attribute VB_Name = \"Form1\"");
    line("Option Explicit");
    for (int i = 0; i < menus; ++i) {
        line("");
        line("Private Sub mnu" + std::to_string(i) + "_Click()");
        for (int j = 0; j < bodyLines; ++j)
            line("    Debug.Print \"item " + std::to_string(i) + " line " + std::to_string(j) + "\"");
        line("End Sub");
    }
    return form;
}

} // namespace mz::test
