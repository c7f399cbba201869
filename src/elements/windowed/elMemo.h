// Multi-line text element.
#pragma once

#include "elements/windowed/Win.h"

#include <string>

class QPlainTextEdit;

namespace elvix {

class TELMemo : public TELWin {
public:
    using TELWin::TELWin;

    bool VerticalScrollBar = false;  // never a horizontal one: lines wrap
    std::string InitialText;         // CP1251

    void Init() override;
    QPlainTextEdit* Editor() const;

protected:
    QWidget* CreateControl(QWidget* parent) override;
    void ApplyColor() override;
};

}  // namespace elvix
