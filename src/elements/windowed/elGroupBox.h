// Group box: a frame with a caption; the parent window of what is made in it.
#pragma once

#include "elements/windowed/Win.h"

#include <string>

namespace elvix {

class TELGroupBox : public TELWin {
public:
    // The frame exists from here on, so later elements can be placed in it.
    explicit TELGroupBox(QWidget* parent);

    std::string Caption;  // CP1251

    QWidget* Window() const { return box_; }

    void Init() override;

protected:
    QWidget* CreateControl(QWidget* parent) override;
    void ApplyColor() override;

private:
    QWidget* box_;
};

}  // namespace elvix
