#include "core/CodePage.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace mz {
namespace {

TEST(CodePage, EveryWindows1252ByteSurvivesTheRoundTrip) {
    const auto& cp = CodePage::windows1252();
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const auto utf8 = cp.toUtf8(all);
    const auto back = cp.fromUtf8(utf8);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, all);
}

TEST(CodePage, MapsTheHighBytesAndTheUndefinedOnes) {
    const auto& cp = CodePage::windows1252();
    EXPECT_EQ(cp.toUtf8("\x80"), "\u20AC");
    // Windows-1252 assigns nothing to these five bytes. Each becomes the control character of the
    // same number, 0x81 giving U+0081, which lets the full round trip above bring them back.
    EXPECT_EQ(cp.toUtf8("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
    // The literal is split because a hex escape runs on over any hex digits that follow: unsplit,
    // the e would become part of the number.
    EXPECT_EQ(cp.toUtf8("Schlie\xDF"
                        "en"),
              "Schließen");
    EXPECT_FALSE(cp.fromUtf8("\u4E2D")); // not in the code page
    EXPECT_FALSE(cp.fromUtf8("\xC3"));   // not UTF-8
    // One question mark replaces a whole character the page lacks, here three UTF-8 bytes, and
    // another replaces the broken byte at the end.
    EXPECT_EQ(cp.fromUtf8Lossy("a\u4E2Db\xC3"), "a?b?");
}

} // namespace
} // namespace mz

namespace mz {
namespace {

// Every byte sequence of one or two bytes that the page reads as one character of its own.
std::vector<std::string> characterSequences(const CodePage& cp) {
    std::vector<std::string> sequences;
    for (int first = 0; first < 256; ++first) {
        const std::string single(1, static_cast<char>(first));
        std::vector<std::string> pairs;
        for (int second = 0; second < 256; ++second)
            if (cp.characterLength(single + static_cast<char>(second), 0) == 2)
                pairs.push_back(single + static_cast<char>(second));
        // A byte that leads some pair is not listed alone, since without its trail it is a broken
        // sequence and not a character.
        if (pairs.empty())
            sequences.push_back(single);
        sequences.insert(sequences.end(), pairs.begin(), pairs.end());
    }
    return sequences;
}

bool isStandIn(const std::string& utf8) {
    std::size_t pos = 0;
    const auto c = decodeUtf8(utf8, pos);
    return c && *c >= CodePage::kUndefinedByte;
}

bool isValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    // decodeUtf8 moves pos past the character it read, which is what ends the loop. Empty text
    // counts as valid.
    while (pos < text.size())
        if (!decodeUtf8(text, pos))
            return false;
    return true;
}

TEST(CodePage, EverySupportedPageRoundTripsItsDefinedCharacters) {
    // The fewest characters each page defines beyond ASCII, so an unreadable page cannot pass empty.
    const std::map<int, std::size_t> atLeast = {{1250, 123}, {1251, 127},  {1252, 123},  {1253, 111}, {1254, 121},
                                                {932, 7000}, {936, 21000}, {949, 17000}, {950, 13000}};
    // Ties the table to the list of pages: a newly supported page without a minimum fails here,
    // before the lookup by number below could throw.
    ASSERT_EQ(CodePage::supported().size(), atLeast.size());
    for (const CodePage* cp : CodePage::supported()) {
        SCOPED_TRACE(cp->name());
        ASSERT_TRUE(cp->isAvailable());
        std::size_t defined = 0;
        for (const auto& bytes : characterSequences(*cp)) {
            const std::string utf8 = cp->toUtf8(bytes);
            ASSERT_TRUE(isValidUtf8(utf8));
            const auto back = cp->fromUtf8(utf8);
            ASSERT_TRUE(back) << utf8;
            // A double-byte page can give one character to several byte pairs, and the way back
            // returns just one of them. The bytes may therefore differ, and only the shown text
            // has to agree.
            if (cp->isDoubleByte()) {
                EXPECT_EQ(cp->toUtf8(*back), utf8);
            } else {
                EXPECT_EQ(*back, bytes); // every byte of a single-byte page survives
            }
            // Plain char may be signed, which would make the comparisons with 0x80 fail for high
            // bytes.
            const auto first = static_cast<unsigned char>(bytes[0]);
            // In a single-byte page an undefined byte may also show as the control character of
            // its own number, which UTF-8 writes as 0xC2 and that byte. With both kinds left out,
            // windows-1252 counts 128 high bytes less 5, the 123 of the table.
            const bool standsIn = isStandIn(utf8) || (!cp->isDoubleByte() && first >= 0x80 && first <= 0x9F &&
                                                      utf8 == std::string({'\xC2', static_cast<char>(first)}));
            if (first >= 0x80 && !standsIn)
                ++defined;
        }
        EXPECT_GE(defined, atLeast.at(cp->number()));
    }
}

TEST(CodePage, EachPageReadsItsOwnCharacters) {
    struct Case {
        int page;
        std::string bytes, utf8;
    };
    // The first 932 row reads six bytes as four characters: 82 A0, 95 5C, the single B1, and a
    // last 5C that is a real backslash because no lead byte comes before it.
    const Case cases[] = {
        {1250, "\x8A\xB9\xF8", "Šąř"},                // Central European
        {1251, "\xC0\xFF\xA8", "АяЁ"},                // Cyrillic
        {1252, "\x80\xDF", "€ß"},                     // Western
        {1253, "\xC1\xF9\xA2", "ΑωΆ"},                // Greek
        {1254, "\xD0\xFD\xDE", "ĞıŞ"},                // Turkish
        {932, "\x82\xA0\x95\x5C\xB1\x5C", "あ表ｱ\\"}, // a trail byte "\", half-width katakana
        {936, "\xC4\xE3\x80", "你€"},                 // GBK's one-byte euro sign
        {949, "\xC7\xD1\xB0\x41", "한캚"},            // a syllable whose trail byte is "A"
        {950, "\xA4\xA4\xB3\x5C", "中許"},            // a trail byte "\"
    };
    for (const auto& c : cases) {
        const CodePage& cp = *CodePage::byName(std::to_string(c.page));
        EXPECT_EQ(cp.toUtf8(c.bytes), c.utf8) << c.page;
        EXPECT_EQ(cp.fromUtf8(c.utf8), c.bytes) << c.page;
    }
}

TEST(CodePage, UndefinedBytesAndBrokenSequencesShowAsStandInsAndComeBack) {
    const auto standIn = [](unsigned byte) {
        std::string utf8;
        appendUtf8(utf8, CodePage::kUndefinedByte + byte);
        return utf8;
    };
    struct Case {
        const char* page;
        std::string bytes, utf8;
    };
    const Case cases[] = {
        {"1250", "\x81", "\u0081"},
        {"1253", "a\xAA\xD2\xFF", "a" + standIn(0xAA) + standIn(0xD2) + standIn(0xFF)},
        {"932", "\x80", standIn(0x80)},
        {"932", "x\x82", "x" + standIn(0x82)},              // a lead byte at the end
        {"932", "\x82\r\n", standIn(0x82) + "\r\n"},        // a lead byte before a byte no trail can be
        {"932", "\x85\x40", standIn(0x85) + standIn(0x40)}, // a pair the page assigns nothing to
        {"949", "\xC9\x41Z", standIn(0xC9) + standIn(0x41) + "Z"},
        {"936", "\xFF", standIn(0xFF)},
    };
    for (const auto& c : cases) {
        const CodePage& cp = *CodePage::byName(c.page);
        EXPECT_EQ(cp.toUtf8(c.bytes), c.utf8) << c.page;
        EXPECT_EQ(cp.fromUtf8(c.utf8), c.bytes) << c.page;
    }

    // Whatever the bytes, display gives valid UTF-8 and what it shows comes back as it was shown.
    std::mt19937 random(7);
    for (const CodePage* cp : CodePage::supported()) {
        // The generator runs on from page to page, so the pages get different bytes, and its fixed
        // seed repeats them in each run.
        std::string bytes(4096, '\0');
        for (char& b : bytes)
            b = static_cast<char>(random() & 0xFF);
        const std::string utf8 = cp->toUtf8(bytes);
        EXPECT_TRUE(isValidUtf8(utf8)) << cp->name();
        const auto back = cp->fromUtf8(utf8);
        ASSERT_TRUE(back) << cp->name();
        EXPECT_EQ(cp->toUtf8(*back), utf8) << cp->name();
        if (!cp->isDoubleByte()) {
            EXPECT_EQ(*back, bytes) << cp->name();
        }
    }
}

TEST(CodePage, NamesFindTheirPageInEveryAcceptedForm) {
    const std::pair<const char*, int> found[] = {
        {"windows-1250", 1250}, {"CP1251", 1251}, {"1252", 1252}, {"Windows-1253", 1253}, {"cp1254", 1254},
        {"WINDOWS-932", 932},   {"cp936", 936},   {"949", 949},   {"Cp950", 950},
    };
    for (const auto& [name, number] : found) {
        const CodePage* cp = CodePage::byName(name);
        ASSERT_NE(cp, nullptr) << name;
        EXPECT_EQ(cp->number(), number);
        EXPECT_EQ(cp->name(), "windows-" + std::to_string(number));
    }
    // The number must match digit for digit with nothing after it: a leading zero, a trailing
    // blank or a bare prefix finds no page. Neither does a real code page outside the supported
    // ones, such as 437.
    for (const char* name : {"", "utf-8", "windows-1255", "437", "01252", "cp", "windows-", "1252 ", "shift_jis"})
        EXPECT_EQ(CodePage::byName(name), nullptr) << name;
    // Addresses are compared, not contents: both ways lead to the same page object.
    EXPECT_EQ(&CodePage::windows1252(), CodePage::byName("1252"));
    EXPECT_EQ(CodePage::supportedNames(), "windows-1250, windows-1251, windows-1252, windows-1253, windows-1254, "
                                          "windows-932, windows-936, windows-949, windows-950");
}

TEST(CodePage, FoldingAndSeparatorsPassOverTrailBytes) {
    const CodePage& uhc = *CodePage::byName("949");
    const CodePage& western = CodePage::windows1252();
    // 0xB0 0x41 and 0xB0 0x61 are two Hangul syllables; in windows-1252 they are "°A" and "°a".
    EXPECT_EQ(uhc.foldedAsciiCase("Mnu\xB0\x41X"), "mnu\xB0\x41x");
    // Here 0xB0 is a character by itself, so the 0x41 after it is the letter A and folds to 0x61.
    EXPECT_EQ(western.foldedAsciiCase("Mnu\xB0\x41X"), "mnu\xB0\x61x");

    const CodePage& sjis = *CodePage::byName("932");
    const std::string path = "C:\\\x95\x5C"; // C:\ and the kanji 表, whose trail byte is "\"
    // The bytes are C, colon, 5C, 95, 5C. With the pair kept together the last separator is at 2;
    // windows-1252 takes the trail byte for a backslash and finds 4, where a cut would split the
    // kanji.
    EXPECT_EQ(sjis.findLastOf(path, "/\\"), 2u);
    EXPECT_EQ(western.findLastOf(path, "/\\"), 4u);
    EXPECT_EQ(sjis.findLastOf("\x95\x5C", "\\"), std::string_view::npos);
}

} // namespace
} // namespace mz
