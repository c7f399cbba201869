#include "elements/windowed/elButton.h"

#include "platform/QtText.h"

#include <QKeyEvent>
#include <QPushButton>

namespace elvix {

namespace {

// A push button on which the arrow keys do nothing: only Tab and Shift+Tab
// move the focus in this program.
class ButtonControl : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (IsArrowKey(e->key())) e->ignore();
        else QPushButton::keyPressEvent(e);
    }
};

}  // namespace

QWidget* TELButton::CreateControl(QWidget* parent) {
    auto* button = new ButtonControl(parent);
    button->setText(platform::ToQString(Caption));
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, [this] { Click(); });
    return button;
}

void TELButton::Click() { FireCopy(OnClick, ClickData); }

}  // namespace elvix
