// Panel: a flat area in its colour with a raised one-pixel bevel, painted by
// itself; the program's separator line.
#pragma once

#include "elements/windowed/Win.h"

#include <cstdint>

namespace elvix {

class TELPanel : public TELWin {
public:
    using TELWin::TELWin;

    // Pixels of plain face colour around the bevel.
    std::uint16_t BorderWidth = 0;

protected:
    platform::TKind ControlKind() const override { return platform::TKind::Drawn; }
    void Paint(platform::TPainter& painter, const platform::TButtonState& state) override;
};

// Half of each channel of each colour, lowest bit dropped, added.
TColor MixColors(TColor a, TColor b);

}  // namespace elvix
