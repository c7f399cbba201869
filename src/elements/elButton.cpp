#include "elements/elButton.h"

#include "platform/QtText.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>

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
    if (DefaultButton && parent != nullptr) {
        for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
            auto* shortcut = new QShortcut(QKeySequence(key), parent->window());
            QObject::connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
        }
    }
    return button;
}

void TELButton::ApplyFlat() {
    if (auto* button = qobject_cast<QPushButton*>(Control())) button->setFlat(true);
}

void TELButton::Click() { FireCopy(OnClick, ClickData); }

}  // namespace elvix
