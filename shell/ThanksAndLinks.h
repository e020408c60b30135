#pragma once

#include <QString>

#include <filesystem>

namespace mz {

/// The settings file of the window menu's "Thanks and links:" entries, in the application folder.
inline constexpr const char* kThanksAndLinksFile = "ThanksAndLinks.txt";

/// The captions of the credit, e-mail and link entries of the window menu and the two addresses the
/// link entries open. They are settings, not program text: the file holds one `Name=Text` a line.
struct ThanksAndLinks {
    QString personCredit; ///< the credit entry naming a person; opens the person's link
    QString teamCredit;   ///< the credit entry naming a team; opens the team's link
    QString email;        ///< the entry that shows the e-mail address; choosing it does nothing
    QString linkCaption;  ///< the caption of both link entries
    QString personLink;   ///< the address of the person's link, as the file gives it
    QString teamLink;     ///< the address of the team's link, as the file gives it

    /// What the program uses when its file says nothing.
    static ThanksAndLinks defaults();

    /// The settings in `file` (code-page text; lines `Name=Text`, names in any letter case, blanks
    /// around either part ignored, lines starting with ";" are notes). Each setting the file lacks or
    /// leaves empty, and every setting of a missing or unreadable file, keeps its default; lines of
    /// any other shape are passed over. Never fails.
    static ThanksAndLinks read(const std::filesystem::path& file);

    bool operator==(const ThanksAndLinks&) const = default;
};

} // namespace mz
