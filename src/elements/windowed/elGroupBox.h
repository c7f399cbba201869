// Group box: a frame with a caption; the parent window of what is made in it.
#pragma once

#include "elements/windowed/Win.h"

#include <string>

namespace elvix {

class TELGroupBox : public TELWin {
public:
    // The frame exists from here on, so later elements can be placed in it.
    explicit TELGroupBox(platform::TWindow* parent);

    std::string Caption;  // CP1251

    platform::TWindow* Window() const { return Control(); }

protected:
    platform::TKind ControlKind() const override { return platform::TKind::Drawn; }
    void Paint(platform::TPainter& painter, const platform::TButtonState& state) override;
};

}  // namespace elvix
