// Multi-line read-only text element.
#pragma once

#include "elements/windowed/Win.h"

#include <string>

namespace elvix {

class TELMemo : public TELWin {
public:
    using TELWin::TELWin;

    bool VerticalScrollBar = false;  // never a horizontal one: lines wrap
    std::string InitialText;         // CP1251, CR LF between lines

    void Init() override;

protected:
    platform::TKind ControlKind() const override { return platform::TKind::Memo; }
};

}  // namespace elvix
