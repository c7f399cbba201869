#include "elements/elGroupBox.h"

#include "platform/Colors.h"
#include "platform/QtText.h"

#include <QGroupBox>

namespace elvix {

TELGroupBox::TELGroupBox(QWidget* parent) : TELWin(parent) {
    box_ = new QGroupBox(parent);
    SetControl(box_);
}

QWidget* TELGroupBox::CreateControl(QWidget*) { return box_; }

void TELGroupBox::Init() {
    static_cast<QGroupBox*>(box_)->setTitle(platform::ToQString(Caption));
    TELWin::Init();
}

void TELGroupBox::ApplyColor() {
    TELWin::ApplyColor();
    // Controls made in the box take its colour as their default.
    box_->setProperty("elvixColor", static_cast<uint>(Color));
}

}  // namespace elvix
