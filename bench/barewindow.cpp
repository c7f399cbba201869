// A bare toolkit window holding as many widgets of each kind as the program
// (the kinds and counts come from bench/widgetcount, as arguments like
// "windows=3 QLabel=26 QLineEdit=17 …"), 400 x 784: the toolkit's own
// start-up, which is the floor for the program's. The main window shows
// the labels, edit boxes, lists and buttons; the other windows, hidden as
// the program's help windows are, hold the multi-line texts; each window
// has a scroll area. With --count it prints its widgets as widgetcount
// does and ends.
#include "WidgetKinds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A button the program draws itself; here it draws nothing.
class DrawnButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent*) override {}
};

// A window with a scroll area whose content holds the window's widgets.
struct Window {
    std::unique_ptr<QWidget> frame;
    QVBoxLayout* content = nullptr;
    explicit Window(QWidget* owner)
        : frame(std::make_unique<QWidget>(owner, owner != nullptr ? Qt::Window : Qt::Widget)) {
        auto* outer = new QVBoxLayout(frame.get());
        auto* area = new QScrollArea(frame.get());
        auto* inner = new QWidget;
        content = new QVBoxLayout(inner);
        area->setWidget(inner);
        area->setWidgetResizable(true);
        outer->addWidget(area);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::map<std::string, int> want;
    bool count = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--count") == 0) {
            count = true;
            continue;
        }
        const char* eq = std::strchr(argv[i], '=');
        if (eq != nullptr) want[std::string(argv[i], static_cast<std::size_t>(eq - argv[i]))] = std::atoi(eq + 1);
    }
    const int windows = want.count("windows") != 0 ? want["windows"] : 1;
    Window main(nullptr);
    main.frame->setWindowTitle(QStringLiteral("Bare window"));
    main.frame->setFixedSize(400, 784);
    std::vector<std::unique_ptr<Window>> others;
    for (int i = 1; i < windows; ++i) others.push_back(std::make_unique<Window>(main.frame.get()));
    // Each window's scroll area brings its own content widget.
    const int made = windows;
    for (int i = 0; i < want["QWidget"] - made; ++i) main.content->addWidget(new QWidget);
    for (int i = 0; i < want["QLabel"]; ++i) main.content->addWidget(new QLabel(QStringLiteral("Caption")));
    for (int i = 0; i < want["QLineEdit"]; ++i) main.content->addWidget(new QLineEdit(QStringLiteral("0.2")));
    for (int i = 0; i < want["QComboBox"]; ++i) main.content->addWidget(new QComboBox);
    for (int i = 0; i < want["QPushButton"]; ++i) main.content->addWidget(new QPushButton(QStringLiteral("Calculate")));
    for (int i = 0; i < want["QAbstractButton"]; ++i) main.content->addWidget(new DrawnButton);
    for (int i = 0; i < want["QPlainTextEdit"]; ++i) {
        QVBoxLayout* into =
            others.empty() ? main.content : others[static_cast<std::size_t>(i) % others.size()]->content;
        into->addWidget(new QPlainTextEdit(QStringLiteral("Text")));
    }
    if (count) {
        bench::WidgetKinds kinds;
        kinds.Count(main.frame.get());
        kinds.Print();
        return 0;
    }
    main.frame->show();
    return app.exec();
}
