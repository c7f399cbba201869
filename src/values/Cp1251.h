// Text inside the program is CP1251 bytes. These convert at the edges:
// UTF-8 source literals and Unicode toolkit strings.
#pragma once

#include <string>
#include <string_view>

namespace elvix {

// UTF-8 to CP1251. Characters that CP1251 lacks, and malformed UTF-8
// sequences, become "?".
std::string Cp1251FromUtf8(std::string_view utf8);

// CP1251 to UTF-8; every byte has a character.
std::string Utf8FromCp1251(std::string_view cp1251);

// The Unicode code point of one CP1251 byte, and the byte of a code point
// ('?' when there is none).
char32_t UnicodeFromCp1251(unsigned char byte);
unsigned char Cp1251FromUnicode(char32_t code);

// Shorthand for literals in source code, which is UTF-8.
inline std::string Cp(std::string_view utf8) { return Cp1251FromUtf8(utf8); }

}  // namespace elvix
