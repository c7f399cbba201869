// Label: one static text, word-wrapped, optionally sized to its caption.
#pragma once

#include "elements/windowed/Win.h"

#include <string>

namespace elvix {

class TELLabel : public TELWin {
public:
    using TELWin::TELWin;

    std::string Caption;  // CP1251; "&" is an ordinary character
    bool AutoSize = false;

    void Init() override;
    // Puts a caption into the window (and sizes the label when AutoSize).
    void SetCaption(const std::string& caption);

protected:
    platform::TKind ControlKind() const override { return platform::TKind::Label; }
};

}  // namespace elvix
