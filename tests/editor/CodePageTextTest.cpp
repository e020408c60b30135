/*
 * Checks how typed text becomes the bytes of a Windows code page, for captions and for favourite
 * names. A table runs captions through single-byte and double-byte pages and compares either the
 * exact bytes or the wording of the refusal. A second test checks that captions refused by rule
 * are refused in a double-byte page as well.
 */
#include "editor/TypedText.h"

#include <gtest/gtest.h>

#include <optional>

namespace mz {
namespace {

const CodePage& page(const char* name) {
    const CodePage* found = CodePage::byName(name);
    // Throwing ends the test with the page's name in the report, where a null pointer would crash
    // the run.
    if (!found)
        throw std::runtime_error(std::string("no code page ") + name);
    return *found;
}

TEST(TypedText, CaptionsBecomeTheBytesOfThePageOrAreRefusedNamingThePageAndTheCharacter) {
    struct Case {
        const char* page;
        const char* typed; // UTF-8
        // No value means that the caption must be refused.
        std::optional<std::string> bytes;
        const char* refusalNames = ""; // what the refusal must name besides the page
    };
    // In the refused rows the first character that does not fit is the one to be named: 949 holds
    // both Hangul of its row, so the emoji is expected. That one takes two QChars, yet must be
    // named as the single code point U+1F600.
    const Case cases[] = {
        {"1252", "----Café", "----Caf\xE9"},
        {"1251", "Файл", "\xD4\xE0\xE9\xEB"},
        {"949", "----파일", "----\xC6\xC4\xC0\xCF"},
        // The second byte of "ソ" is "\": the caption is taken whole, not cut or refused there.
        {"932", "ソフト", "\x83\x5C\x83\x74\x83\x67"},
        {"950", "資料", "\xB8\xEA\xAE\xC6"},
        {"936", "数据", "\xCA\xFD\xBE\xDD"},
        {"1252", "파일", std::nullopt, "\"파\" (U+D30C)"},
        {"949", "파일😀", std::nullopt, "(U+1F600)"},
        {"1253", "Файл", std::nullopt, "(U+0424)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.typed);
        const CodePage& codePage = page(c.page);
        const auto caption = typedCaption(QString::fromUtf8(c.typed), codePage);
        if (c.bytes) {
            ASSERT_TRUE(caption) << caption.error().message;
            EXPECT_EQ(*caption, *c.bytes);
            continue;
        }
        ASSERT_FALSE(caption);
        EXPECT_EQ(caption.error().code, ErrorCode::Refused);
        const QString message = QString::fromStdString(caption.error().message);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.refusalNames))) << caption.error().message;
        // For page 949 the message must contain "written in the Windows-949 code page".
        EXPECT_TRUE(message.contains("written in the " + QString("Windows-") + QString::number(codePage.number()) +
                                     " code page"))
            << caption.error().message;
    }
}

TEST(TypedText, TheMapFileRulesHoldInDoubleBytePagesToo) {
    // '"' and "-" never stand inside a double-byte character, so these are the captions' own.
    for (const char* typed : {"\"자료\"", "-자료", "GS"}) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(typedCaption(QString::fromUtf8(typed), page("949")));
    }
    const auto name = typedFavouriteName(QString::fromUtf8("파랑 바탕"), page("949"));
    ASSERT_TRUE(name);
    // Each Hangul takes two bytes and the space stays one, nine bytes in all.
    EXPECT_EQ(*name, "\xC6\xC4\xB6\xFB \xB9\xD9\xC5\xC1");
    // The page decides: Windows-1252 has no Hangul, so part of the name just accepted is refused
    // there.
    EXPECT_FALSE(typedFavouriteName(QString::fromUtf8("파랑"), CodePage::windows1252()));
}

} // namespace
} // namespace mz
