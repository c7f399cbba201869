#include "values/Rtf.h"

#include "values/Cp1251.h"

namespace elvix {

namespace {

void AppendUnit(std::string& rtf, unsigned unit) {
    rtf += "\\u";
    // RTF takes the unit as a signed 16-bit number, so 0xD83D (55357) is written as -10179.
    rtf += std::to_string(static_cast<int>(static_cast<short>(unit)));
    rtf += '?';
}

}  // namespace

void AppendRtfText(std::string& rtf, std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const char c = utf8[i];
        if (c == '\\' || c == '{' || c == '}') {
            rtf += '\\';
            rtf += c;
            ++i;
        } else if (c == '\n') {
            rtf += "\\line ";
            ++i;
        } else if (static_cast<unsigned char>(c) < 0x80) {
            if (c != '\r') rtf += c;
            ++i;
        } else {
            char32_t code = '?';
            const std::size_t len = DecodeUtf8(utf8, i, code);
            if (len == 0) code = '?';
            i += len == 0 ? 1 : len;
            // Only a refused byte can reach this point as '?': a sequence whose lead byte is 0x80
            // or above always decodes to U+0080 or higher.
            if (code == '?') {
                rtf += '?';
            } else if (code < 0x10000) {
                AppendUnit(rtf, code);
            } else {
                code -= 0x10000;
                AppendUnit(rtf, 0xD800 + (code >> 10));
                AppendUnit(rtf, 0xDC00 + (code & 0x3FF));
            }
        }
    }
}

}  // namespace elvix
