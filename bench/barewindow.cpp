// A bare toolkit window with as many widgets of each kind as the program's
// main window (26 labels, 17 line edits, 3 combo boxes, 2 push buttons, 2
// group boxes, a separator line and a two-item menu bar), 400 x 784: the
// toolkit's own start-up, which is the floor for the program's. With
// --count it prints how many widgets it holds and ends.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(400, 784);
    auto* layout = new QVBoxLayout(&window);
    auto* menu = new QMenuBar(&window);
    menu->addMenu(QStringLiteral("About"));
    menu->addMenu(QStringLiteral("Licence"));
    layout->setMenuBar(menu);
    auto group = [&](int labels, int edits, int combos) {
        auto* box = new QGroupBox(QStringLiteral("Group"), &window);
        auto* inner = new QVBoxLayout(box);
        for (int i = 0; i < labels; ++i) inner->addWidget(new QLabel(QStringLiteral("Caption"), box));
        for (int i = 0; i < edits; ++i) inner->addWidget(new QLineEdit(QStringLiteral("0.2"), box));
        for (int i = 0; i < combos; ++i) inner->addWidget(new QComboBox(box));
        layout->addWidget(box);
    };
    group(17, 12, 3);
    auto* line = new QFrame(&window);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    layout->addWidget(new QPushButton(QStringLiteral("Calculate"), &window));
    layout->addWidget(new QPushButton(QStringLiteral("Site"), &window));
    group(9, 5, 0);
    if (argc > 1 && std::strcmp(argv[1], "--count") == 0) {
        std::printf("%d\n", static_cast<int>(window.findChildren<QWidget*>().size()));
        return 0;
    }
    window.show();
    return app.exec();
}
