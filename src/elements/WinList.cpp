/*
 * Implements the list element's inputs and its change output. The selection is set and read by
 * index, and each change goes out either as the index or as the item text.
 */
#include "elements/WinList.h"

#include "values/Convert.h"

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
        if (start < text.size() && text[start] == '\n') ++start;
    }
    return items;
}

void TELWinList::SelectIndex(TData& value, std::uint16_t) {
    const std::int32_t n = ToInteger(value);
    // Any index outside 0..Count()-1 clears the selection to -1 instead of being refused.
    SetSelected(n >= 0 && n < Count() ? n : -1);
}

void TELWinList::CurrentText(TData& value, std::uint16_t) {
    const int i = Selected();
    if (i < 0) SetNull(value);
    else SetText(value, ItemText(i));
}

void TELWinList::FireChange() {
    const int i = Selected();
    TData associated;
    SetInteger(associated, 0);  // items loaded from Items carry 0
    TData value;
    if (OutputMode == TOutputMode::ByIndex) SetInteger(value, i);
    else SetText(value, i >= 0 ? ItemText(i) : std::string());
    // With an item selected, the sent record chains to a second record holding 0. With nothing
    // selected, only -1 or an empty text goes out.
    if (i >= 0) value.Next = &associated;
    FireEvent(OnChange, value);
}

}  // namespace elvix
