// List element base: a window holding text items, one of which may be
// selected (0 … count-1, or -1 for none).
#pragma once

#include "elements/Items.h"
#include "elements/windowed/Win.h"
#include "values/Trace.h"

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
    void NamePoints(TPointList& points) const override { points.Add(OnChange, "OnChange"); }

    void Init() override;

    int Count() const { return static_cast<int>(items_.size()); }
    int Selected() const { return Control()->Selected(); }
    std::string ItemText(int i) const { return items_[static_cast<std::size_t>(i)]; }

protected:
    // Fires OnChange for the current selection: the index, with the item's
    // associated number (0) as the Next value.
    void FireChange();
    void SelectionChanged() override { FireChange(); }

private:
    std::vector<std::string> items_;
};

}  // namespace elvix
