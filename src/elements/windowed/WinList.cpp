/*
 * Fills a list control from Items, selects by index and answers the selected text. FireChange
 * reports the selection through OnChange.
 */
#include "elements/windowed/WinList.h"

#include "values/Convert.h"

namespace elvix {

void TELWinList::Init() {
    TELWin::Init();
    items_ = CutItems(Items);
    Control()->SetItems(items_);  // no item selected after Init
}

void TELWinList::SelectIndex(TData& value, std::uint16_t) {
    const std::int32_t n = ToInteger(value);
    // With 3 items, 3 or -1 both clear the selection.
    Control()->SetSelected(n >= 0 && n < Count() ? n : -1);
}

void TELWinList::CurrentText(TData& value, std::uint16_t) {
    const int i = Selected();
    if (i < 0) SetNull(value);
    else SetText(value, ItemText(i));
}

void TELWinList::FireChange() {
    const int i = Selected();
    TData associated;
    // The associated number lives on this stack frame, so it is valid only while OnChange runs.
    SetInteger(associated, 0);  // items loaded from Items carry 0
    TData value;
    SetInteger(value, i);
    // With no selection the index -1 goes alone, without a Next value.
    if (i >= 0) value.Next = &associated;
    FireEvent(OnChange, value);
}

}  // namespace elvix
