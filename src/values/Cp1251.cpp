/*
 * Converts text between CP1251 bytes, Unicode code points, UTF-8 and the platform's wide strings.
 * For single bytes, ASCII passes straight through, 0xC0 to 0xFF map to the Cyrillic block by
 * offset, and 0x80 to 0xBF go through the table. DecodeUtf8 is the one UTF-8 reader under
 * Cp1251FromUtf8 and WideFromUtf8, so both refuse exactly the same sequences. Writing UTF-8 back
 * is done by a local three-byte helper for CP1251 text, and inline, up to four bytes, in
 * Utf8FromWide.
 */
#include "values/Cp1251.h"

#include <array>

namespace elvix {

namespace {

// Code points of the bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F.
// 0x98 has no character in CP1251 and stands for the C1 control U+0098.
constexpr std::array<char16_t, 64> High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// Writes one to three bytes only. Its one caller passes code points from UnicodeFromCp1251, which
// never exceed a char16_t, so the four-byte form is never needed. Example: U+0410 gives 0xC0|0x10
// = 0xD0, then 0x80|0x10 = 0x90.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

// Any byte is valid. 0xC0 gives U+0410 and 0xFF gives U+044F; the bytes in between index the table
// at byte - 0x80.
char32_t UnicodeFromCp1251(unsigned char byte) {
    if (byte < 0x80) return byte;
    if (byte >= 0xC0) return char32_t(0x0410 + (byte - 0xC0));
    return High[byte - 0x80];
}

// The table is searched linearly and the first match wins. Example: U+044F gives 0xC0 + 0x3F =
// 0xFF. Any code point outside the three ranges gives '?', which is the same byte as a real '?'.
unsigned char Cp1251FromUnicode(char32_t code) {
    if (code < 0x80) return static_cast<unsigned char>(code);
    if (code >= 0x0410 && code <= 0x044F) return static_cast<unsigned char>(0xC0 + (code - 0x0410));
    for (std::size_t i = 0; i < High.size(); ++i)
        if (High[i] == code) return static_cast<unsigned char>(0x80 + i);
    return '?';
}

// The caller must keep `at` below utf8.size(), because the lead byte is read unchecked. A stray
// continuation byte, or a lead byte of 0xF8 and up, is refused at once. 0xC0 and 0xC1 pass the
// lead test but fail the `least` check below.
std::size_t DecodeUtf8(std::string_view utf8, std::size_t at, char32_t& code) {
    const auto b = static_cast<unsigned char>(utf8[at]);
    std::size_t len;
    char32_t c;
    char32_t least;  // the smallest code point that needs this length
    if (b < 0x80) {
        code = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        len = 2, c = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3, c = b & 0x0F, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4, c = b & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused instead of read past the end.
    if (at + len > utf8.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto cb = static_cast<unsigned char>(utf8[at + k]);
        if ((cb & 0xC0) != 0x80) return 0;
        // Six payload bits are shifted in per continuation byte. Example: D0 94 starts with c =
        // 0x10, then (0x10 << 6) | 0x14 = 0x414.
        c = (c << 6) | (cb & 0x3F);
    }
    // An overlong form, a surrogate or a code point beyond Unicode would
    // smuggle a character in under another byte sequence («\xC0\xAE» for ".").
    if (c < least || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return 0;
    // `code` is written only on success, which callers that preset it rely on.
    code = c;
    return len;
}

std::string Cp1251FromUtf8(std::string_view utf8) {
    std::string out;
    // The output never grows past the input: each accepted sequence of len bytes yields one byte,
    // and each refused byte yields one '?'.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c;
        const std::size_t len = DecodeUtf8(utf8, i, c);
        // Only one byte is skipped so the next byte is tried as a fresh lead. A broken three-byte
        // sequence can therefore give up to three '?'.
        if (len == 0) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.push_back(static_cast<char>(Cp1251FromUnicode(c)));
        i += len;
    }
    return out;
}

std::string Utf8FromCp1251(std::string_view cp1251) {
    std::string out;
    // Cyrillic letters take two UTF-8 bytes, but the table's punctuation takes three, so this
    // reserve is a hint, not a bound.
    out.reserve(cp1251.size() * 2);
    for (char ch : cp1251) AppendUtf8(out, UnicodeFromCp1251(static_cast<unsigned char>(ch)));
    return out;
}

std::wstring WideFromUtf8(std::string_view utf8) {
    std::wstring out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t code = 0xFFFD;
        const std::size_t len = DecodeUtf8(utf8, i, code);
        // On refusal one byte is skipped and U+FFFD stands in for it.
        i += len != 0 ? len : 1;
        if (len == 0) code = 0xFFFD;
        // With a 16-bit wchar_t, a code point above U+FFFF becomes a surrogate pair. Example:
        // U+1F600 minus 0x10000 is 0xF600; 0xF600 >> 10 = 0x3D gives 0xD83D, and 0xF600 & 0x3FF =
        // 0x200 gives 0xDE00.
        if (sizeof(wchar_t) == 2 && code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (code >> 10));
            out += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<wchar_t>(code);
        }
    }
    return out;
}

std::string Utf8FromWide(std::wstring_view wide) {
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        auto code = static_cast<char32_t>(wide[i]);
        // A high surrogate joins only with a directly following low surrogate, and ++i consumes
        // that low unit. A lone surrogate, or with a 32-bit wchar_t a value above U+10FFFF,
        // becomes U+FFFD before it is encoded.
        if (sizeof(wchar_t) == 2 && code >= 0xD800 && code < 0xDC00 && i + 1 < wide.size() &&
            static_cast<char32_t>(wide[i + 1]) >= 0xDC00 && static_cast<char32_t>(wide[i + 1]) < 0xE000)
            code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<char32_t>(wide[++i]) - 0xDC00);
        else if ((code >= 0xD800 && code < 0xE000) || code > 0x10FFFF) code = 0xFFFD;
        // After the checks above, `code` is at most U+10FFFF, so four bytes always suffice.
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

}  // namespace elvix
