// Multi-line text element.
#pragma once

#include "elements/Win.h"

#include <string>

class QPlainTextEdit;

namespace elvix {

class TELMemo : public TELWin {
public:
    using TELWin::TELWin;

    int ScrollBars = 0;       // 0 none, 1 horizontal, 2 vertical, 3 both
    bool Editable = true;     // off: read-only
    std::string InitialText;  // CP1251

    void Init() override;
    QPlainTextEdit* Editor() const;

protected:
    QWidget* CreateControl(QWidget* parent) override;
    void ApplyColor() override;
};

}  // namespace elvix
