// List element base: a window holding text items, one of which may be
// selected (0 … count-1, or -1 for none).
#pragma once

#include "elements/Items.h"
#include "elements/windowed/Win.h"

#include <string>
#include <vector>

namespace elvix {

class TELWinList : public TELWin {
public:
    using TELWin::TELWin;

    std::string Items;  // CP1251

    // Input (link index 6): selects item ToInteger(value), or none when
    // that is outside the list; fires nothing.
    void SelectIndex(TData& value, std::uint16_t index);
    // Data point (link index 2): the selected item's text, or NULL.
    void CurrentText(TData& value, std::uint16_t index);

    TEventLink OnChange;

    virtual int Count() const = 0;
    virtual int Selected() const = 0;
    virtual std::string ItemText(int i) const = 0;

protected:
    // Selects without any notification.
    virtual void SetSelected(int i) = 0;
    // Fires OnChange for the current selection: the index or the text, with
    // the item's associated number (0) as the Next value.
    void FireChange();
};

}  // namespace elvix
