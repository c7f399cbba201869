#include "values/Cp1251.h"

#include <gtest/gtest.h>

namespace elvix {
namespace {

// Whether every sequence of the text decodes.
bool AllDecode(std::string_view text) {
    char32_t code;
    for (std::size_t i = 0, len; i < text.size(); i += len)
        if ((len = DecodeUtf8(text, i, code)) == 0) return false;
    return true;
}

TEST(Cp1251, RoundTripsEveryByte) {
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(Cp1251FromUtf8(Utf8FromCp1251(all)), all);
}

TEST(Cp1251, ConvertsCyrillicAndMarksWhatItCannot) {
    EXPECT_EQ(Cp("Ошибка"), "\xCE\xF8\xE8\xE1\xEA\xE0");
    EXPECT_EQ(Cp("Ёё№"), "\xA8\xB8\xB9");
    EXPECT_EQ(Cp("a\xE4\xB8\x80z"), "a?z");  // a CJK character
    EXPECT_EQ(Cp("\xFF\xC3"), "??");         // malformed UTF-8
    EXPECT_EQ(Utf8FromCp1251("\xC0\xFF"), "Ая");
}

// A byte sequence that is not the shortest valid UTF-8 form never turns into
// another character: an overlong ".", a surrogate, a code point beyond
// U+10FFFF and a sequence cut short each give one "?" per byte.
TEST(Cp1251, RefusesOverlongAndInvalidSequences) {
    const struct {
        const char* name;
        std::string utf8, cp1251;
        bool valid;
    } rows[] = {
        {"ascii", "1.5", "1.5", true},
        {"cyrillic", "Марка", Cp("Марка"), true},
        {"four_bytes", "\xF0\x9F\x98\x80", "?", true},
        {"overlong_point",
         "1\xC0\xAE"
         "5",
         "1??5", false},
        {"overlong_three", "\xE0\x80\xAE", "???", false},
        {"overlong_four", "\xF0\x80\x80\xAE", "????", false},
        {"surrogate", "\xED\xA0\x80", "???", false},
        {"beyond_unicode", "\xF4\x90\x80\x80", "????", false},
        {"cut_short", "\xD0", "?", false},
        {"lone_continuation", "\x80x", "?x", false},
        {"cp1251_text", "\xCC\xE0\xF0\xEA\xE0", "?????", false},
        {"overlong_two", "\xC1\xBF", "??", false},
        {"cyrillic_cut_at_the_end", "Ма\xD0", Cp("Ма") + "?", false},
        {"two_bytes_no_continuation",
         "\xD0"
         "A",
         "?A", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Cp1251FromUtf8(row.utf8), row.cp1251);
        EXPECT_EQ(AllDecode(row.utf8), row.valid);
        EXPECT_EQ(IsUtf8(row.utf8), row.valid);  // its quick form agrees
    }
}

// UTF-8 and the system's wide text (UTF-16 on Windows, UTF-32 elsewhere):
// Cyrillic, a character beyond the basic plane (a surrogate pair in
// UTF-16) both ways; bytes that are no UTF-8 and a lone surrogate become
// U+FFFD, as the Windows conversions make them.
TEST(Cp1251, WideTextBothWays) {
    const std::string utf8 = "Расчет \xF0\x9F\x98\x80 №1";
    const std::wstring wide = WideFromUtf8(utf8);
    EXPECT_EQ(wide.size(), sizeof(wchar_t) == 2 ? 12u : 11u);
    EXPECT_EQ(wide[0], static_cast<wchar_t>(0x0420));
    EXPECT_EQ(Utf8FromWide(wide), utf8);
    EXPECT_EQ(WideFromUtf8("a\xFF"
                           "b"),
              (std::wstring{L'a', static_cast<wchar_t>(0xFFFD), L'b'}));
    EXPECT_EQ(Utf8FromWide(std::wstring{L'a', static_cast<wchar_t>(0xD800), L'b'}),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(Utf8FromWide(L""), "");
}

}  // namespace
}  // namespace elvix
