// Panel: a flat area with bevels and a one-line caption, painted by itself.
#pragma once

#include "elements/Win.h"
#include "elements/elLabel.h"

#include <string>

namespace elvix {

enum class TBevel : std::uint8_t { None = 0, Lowered = 1, Raised = 2 };

class TELPanel : public TELWin {
public:
    using TELWin::TELWin;

    std::string Caption;  // CP1251
    TAlignment Alignment = TAlignment::Left;
    TBevel OuterBevel = TBevel::None;
    TBevel InnerBevel = TBevel::Raised;
    std::uint16_t BevelWidth = 1;
    std::uint16_t BorderWidth = 0;
    std::uint8_t BorderStyle = 0;  // 0 none, 1 single: a border with a sunken edge

    TEventLink OnClick;

protected:
    QWidget* CreateControl(QWidget* parent) override;
    void ApplyColor() override;
};

// Half of each channel of each colour, lowest bit dropped, added.
TColor MixColors(TColor a, TColor b);

}  // namespace elvix
