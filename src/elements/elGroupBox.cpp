#include "elements/elGroupBox.h"

#include "platform/Colors.h"
#include "platform/QtText.h"

#include <QGroupBox>

namespace elvix {

TELGroupBox::TELGroupBox(QWidget* parent) : TELWin(parent) {
    box_ = new QGroupBox(parent);
    SetControl(box_);
}

QWidget* TELGroupBox::CreateControl(QWidget*) {
    static_cast<QGroupBox*>(box_)->setTitle(platform::ToQString(Caption));
    return box_;
}

void TELGroupBox::ApplyColor() {
    TELWin::ApplyColor();
    // Controls made in the box take its colour as their default.
    box_->setProperty("elvixColor", static_cast<uint>(Color));
}

}  // namespace elvix
