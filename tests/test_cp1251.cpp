#include "values/Cp1251.h"

#include <gtest/gtest.h>

namespace elvix {
namespace {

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

}  // namespace
}  // namespace elvix
