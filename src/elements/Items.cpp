/*
 * Splits an item list text into items by scanning from one CR to the next, and skips the LF that
 * may follow each CR.
 */
#include "elements/Items.h"

namespace elvix {

std::vector<std::string> CutItems(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t cr = text.find('\r', start);
        if (cr == std::string::npos) {
            items.push_back(text.substr(start));
            break;
        }
        items.push_back(text.substr(start, cr - start));
        start = cr + 1;
        // Example: "a\r\nb\r" gives "a" and "b"; "a\r\r" gives "a" and an empty item.
        if (start < text.size() && text[start] == '\n') ++start;
    }
    return items;
}

}  // namespace elvix
