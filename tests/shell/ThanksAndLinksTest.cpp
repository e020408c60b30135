/*
 * Checks how the credits file is read and which addresses may be opened. Reading gives the
 * defaults with the usable lines of the file laid over them, so the expected result is built the
 * same way, from the defaults. The links are kept as plain text at that stage; openableAddress()
 * judges them separately and gives either an address or nothing.
 */
#include "shell/ThanksAndLinks.h"
#include "shell/OpenableAddress.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace mz {
namespace {

using test::TempFolder;
using namespace std::string_literals;

TEST(ThanksAndLinks, TakesEachSettingTheFileGivesAndKeepsTheDefaultForTheRest) {
    TempFolder folder;
    // The s suffix keeps the text's full length. Without it the zero byte in the garbage line
    // would end the string there, and both link lines after it would never reach the file. Line
    // ends are mixed on purpose, "\r\n" and a bare "\n".
    const auto file = folder.write(kThanksAndLinksFile, "; a note: PersonCredit=not this\r\n"
                                                        "  personcredit =  Thanks to Zo\xEB  \r\n"
                                                        "TeamCredit=\r\n"
                                                        "Email=Mail: a=b@example.org\n"
                                                        "LinkCaption\r\n"
                                                        "Colour=red\r\n"
                                                        "\x01\xFF\x00garbage\r\n"
                                                        "TeamLink=https://team.example.org/\r\n"
                                                        "PersonLink=mailto:zoe@example.org"s);
    // The team credit and the link caption stay at their defaults: one line has nothing after its
    // "=", the other has no "=" at all.
    ThanksAndLinks expected = ThanksAndLinks::defaults();
    expected.personCredit = QString::fromUtf8("Thanks to Zoë"); // code-page byte, blanks trimmed, any case
    expected.email = "Mail: a=b@example.org";                   // only the first "=" divides
    expected.teamLink = "https://team.example.org/";
    expected.personLink = "mailto:zoe@example.org"; // a last line without its end
    EXPECT_EQ(ThanksAndLinks::read(file), expected) << "empty, nameless, unknown and broken lines change nothing";
}

TEST(ThanksAndLinks, AMissingFileOrAFolderGivesTheDefaultsWithOpenableLinks) {
    TempFolder folder;
    EXPECT_EQ(ThanksAndLinks::read(folder / "none.txt"), ThanksAndLinks::defaults());
    // The folder exists but cannot be read as a file, which must end like a missing file.
    EXPECT_EQ(ThanksAndLinks::read(folder.path()), ThanksAndLinks::defaults());
    const ThanksAndLinks defaults = ThanksAndLinks::defaults();
    for (const QString* caption :
         {&defaults.personCredit, &defaults.teamCredit, &defaults.email, &defaults.linkCaption})
        EXPECT_FALSE(caption->isEmpty());
    EXPECT_TRUE(openableAddress(defaults.personLink));
    EXPECT_TRUE(openableAddress(defaults.teamLink));
}

TEST(OpenableAddress, OnlyWebAndMailAddressesAreOpened) {
    struct Case {
        const char* text;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.org/a?b=1", true},
        {"HTTP://example.org", true},
        {"  mailto:someone@example.org ", true},
        {"mailto:someone@example.org?attach=/etc/passwd", true}, // opened without the query
        {"mailto:?attach=/etc/passwd", false},
        {"http://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"cmd.exe /c format", false},
        {"/usr/bin/xterm", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto address = openableAddress(c.text);
        EXPECT_EQ(address.has_value(), c.openable);
        // Both accepted mail cases must come out as the same text, one having lost its blanks and
        // the other its "?attach=" part.
        if (address && address->scheme() == "mailto") {
            EXPECT_EQ(address->toString(), "mailto:someone@example.org");
        }
    }
}

} // namespace
} // namespace mz
