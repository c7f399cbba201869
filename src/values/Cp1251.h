// Text inside the program is CP1251 bytes. These convert at the edges:
// UTF-8 source literals and Unicode toolkit strings.
#pragma once

#include <string>
#include <string_view>

namespace elvix {

// Decodes the UTF-8 sequence that begins at `at`: its length, or 0 when it
// is malformed, overlong, a surrogate or beyond U+10FFFF (code untouched).
std::size_t DecodeUtf8(std::string_view utf8, std::size_t at, char32_t& code);

// Whether every sequence of `text` is one DecodeUtf8 takes. Inline, with
// the common cases (ASCII, two-byte Cyrillic) checked on the spot: a table
// checks each of its cells.
inline bool IsUtf8(std::string_view text) {
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = begin + text.size();
    for (const unsigned char* p = begin; p < end;) {
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
        } else if (b >= 0xC2 && b <= 0xDF) {
            if (end - p < 2 || (p[1] & 0xC0) != 0x80) return false;
            p += 2;
        } else {
            char32_t code;
            const std::size_t len = DecodeUtf8(text, static_cast<std::size_t>(p - begin), code);
            if (len == 0) return false;
            p += len;
        }
    }
    return true;
}

// UTF-8 and the wide text of the system's interfaces (UTF-16 on Windows,
// UTF-32 elsewhere), both ways: for the command line, file names and the
// clipboard. A sequence that DecodeUtf8 refuses, and a lone surrogate,
// become U+FFFD, as the Windows conversions make them.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

// UTF-8 to CP1251. Characters that CP1251 lacks become "?", and so does
// each byte of a sequence that DecodeUtf8 refuses.
std::string Cp1251FromUtf8(std::string_view utf8);

// CP1251 to UTF-8; every byte has a character.
std::string Utf8FromCp1251(std::string_view cp1251);

// The Unicode code point of one CP1251 byte, and the byte of a code point
// ('?' when there is none).
char32_t UnicodeFromCp1251(unsigned char byte);
unsigned char Cp1251FromUnicode(char32_t code);

// Whether every byte is below 0x80: such text reads the same in UTF-8 and
// in CP1251.
inline bool IsAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Shorthand for literals in source code, which is UTF-8.
inline std::string Cp(std::string_view utf8) { return Cp1251FromUtf8(utf8); }

}  // namespace elvix
