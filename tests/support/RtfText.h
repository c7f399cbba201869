// An RTF document's text as a reader shows it, for the tests: paragraphs
// and table rows as lines, cells with a tab between them, a subscript
// after "_", every escape back to UTF-8. The font table and the document's
// information are not text. Also whether its groups balance.
#pragma once

#include <string>
#include <string_view>

namespace elvix::test {

inline void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Whether every "{" has its "}" and none closes what is not open.
inline bool GroupsBalance(std::string_view rtf) {
    long depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') ++i;
        else if (rtf[i] == '{') ++depth;
        else if (rtf[i] == '}' && --depth < 0) return false;
    }
    return depth == 0;
}

inline std::string RtfText(std::string_view rtf) {
    std::string out;
    int depth = 0, skipBelow = -1;  // a group that is no text, while open
    for (std::size_t i = 0; i < rtf.size();) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            ++i;
            for (const char* hidden : {"\\fonttbl", "\\info"})
                if (skipBelow < 0 && rtf.substr(i).starts_with(hidden)) skipBelow = depth;
            if (skipBelow < 0 && rtf.substr(i).starts_with("\\sub ")) out += '_';
            continue;
        }
        if (c == '}') {
            if (depth == skipBelow) skipBelow = -1;
            --depth;
            ++i;
            continue;
        }
        if (c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        std::string piece;
        if (c != '\\') {
            piece = c;
            ++i;
        } else if (i + 1 < rtf.size() && (rtf[i + 1] == '\\' || rtf[i + 1] == '{' || rtf[i + 1] == '}')) {
            piece = rtf[i + 1];
            i += 2;
        } else {
            std::size_t j = i + 1;
            while (j < rtf.size() && ((rtf[j] >= 'a' && rtf[j] <= 'z') || (rtf[j] >= 'A' && rtf[j] <= 'Z'))) ++j;
            const std::string_view word = rtf.substr(i + 1, j - i - 1);
            long n = 0;
            bool negative = j < rtf.size() && rtf[j] == '-';
            if (negative) ++j;
            while (j < rtf.size() && rtf[j] >= '0' && rtf[j] <= '9') n = n * 10 + (rtf[j++] - '0');
            if (j < rtf.size() && rtf[j] == ' ') ++j;
            i = j;
            if (word == "u") {
                AppendUtf8(piece, static_cast<char32_t>(static_cast<unsigned short>(negative ? -n : n)));
                if (i < rtf.size() && rtf[i] == '?') ++i;  // the fallback
            } else if (word == "par" || word == "row") {
                piece = "\n";
            } else if (word == "cell") {
                piece = "\t";
            } else if (word == "line") {
                piece = "\n";
            }
        }
        if (skipBelow < 0) out += piece;
    }
    return out;
}

}  // namespace elvix::test
