// A bare toolkit window holding as many widgets of each kind as the program
// (the kinds and counts come from bench/widgetcount, as arguments like
// "windows=3 QLabel=26 QLineEdit=17 …"), 400 x 784: the toolkit's own
// start-up, which is the floor for the program's. The main window shows
// the labels, edit boxes, lists and buttons; the other windows, hidden as
// the program's help windows are, hold the multi-line texts; each window
// has a scroll area. With --count it prints its widgets as widgetcount
// does and ends.
//
// With --like FILE (written by widgetcount --describe) it is built instead
// as the program's windows are: each widget of the same kind at the same
// place, with the same text in the same face, and the widgets the program
// draws itself drawing a frame and their texts, with the toolkit's Russian
// texts loaded and the program's icon set, as the program starts. That is
// the toolkit's share of the program's start: the same font matching and
// glyphs, the same layout and painting, without the program's own code.
#include "WidgetKinds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTextStream>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A button the program draws itself; here it draws nothing.
class DrawnButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent*) override {}
};

// A widget the program draws itself, drawn here as a frame and its texts
// one after another.
template <class Base>
class Drawn : public Base {
public:
    Drawn(QWidget* parent, const QString& text) : Base(parent), texts_(text.split(QLatin1Char('\n'))) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(this->rect(), this->palette().window());
        p.drawRect(this->rect().adjusted(0, 0, -1, -1));
        int x = 4;
        for (const QString& text : texts_) {
            const QRect r(x, 0, this->width() - x, this->height());
            p.drawText(r, Qt::AlignLeft | Qt::AlignTop, text);
            x += p.fontMetrics().horizontalAdvance(text) + 8;
        }
    }

private:
    QStringList texts_;
};

// A widget of a standard kind with its text, or a drawn one for any other
// kind.
QWidget* Make(const QString& kind, const QString& text, QWidget* parent) {
    using Maker = QWidget* (*)(const QString&, QWidget*);
    static const std::pair<const char*, Maker> makers[] = {
        {"QLabel", [](const QString& t, QWidget* p) -> QWidget* { return new QLabel(t, p); }},
        {"QLineEdit", [](const QString& t, QWidget* p) -> QWidget* { return new QLineEdit(t, p); }},
        {"QPushButton", [](const QString& t, QWidget* p) -> QWidget* { return new QPushButton(t, p); }},
        {"QPlainTextEdit", [](const QString& t, QWidget* p) -> QWidget* { return new QPlainTextEdit(t, p); }},
        {"QComboBox",
         [](const QString& t, QWidget* p) -> QWidget* {
             auto* combo = new QComboBox(p);
             combo->addItems(t.split(QLatin1Char('\n')));
             return combo;
         }},
        {"QAbstractButton", [](const QString& t, QWidget* p) -> QWidget* { return new Drawn<DrawnButton>(p, t); }},
    };
    for (const auto& [name, make] : makers)
        if (kind == QLatin1String(name)) return make(text, parent);
    return new Drawn<QWidget>(parent, text);
}

// The windows of a description: the first, returned, owns the others,
// which stay hidden as the program's help windows do. Null if the file
// cannot be read.
std::unique_ptr<QWidget> BuildLike(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    QTextStream in(&file);
    std::unique_ptr<QWidget> main;
    std::vector<QWidget*> windows, contents;
    bool nextIsContent = false;
    QScrollArea* area = nullptr;
    for (QString line; in.readLineInto(&line);) {
        bench::WidgetRecord r;
        if (!bench::FromLine(line, r)) return nullptr;
        if (r.kind == QLatin1String("window")) {
            if (main == nullptr) {
                main = std::make_unique<QWidget>();
                main->setFixedSize(r.width, r.height);
                windows.push_back(main.get());
            } else {
                windows.push_back(new QWidget(main.get(), Qt::Window));
                windows.back()->resize(r.width, r.height);
            }
            contents.push_back(windows.back());
            continue;
        }
        if (r.window < 0 || static_cast<std::size_t>(r.window) >= windows.size()) return nullptr;
        QWidget* parent =
            r.inContent ? contents[static_cast<std::size_t>(r.window)] : windows[static_cast<std::size_t>(r.window)];
        QWidget* w = nullptr;
        if (nextIsContent) {  // what the scroll area just made shows
            w = new QWidget;
            area->setWidget(w);
            contents[static_cast<std::size_t>(r.window)] = w;
            nextIsContent = false;
        } else if (r.kind == QLatin1String("QScrollArea")) {
            w = area = new QScrollArea(parent);
            nextIsContent = true;
        } else {
            w = Make(r.kind, r.text, parent);
        }
        QFont f(r.family);
        if (r.pixelSize > 0) f.setPixelSize(r.pixelSize);
        else if (r.pixelSize < 0) f.setPointSize(-r.pixelSize);
        f.setBold(r.style.contains(QLatin1Char('b')));
        f.setItalic(r.style.contains(QLatin1Char('i')));
        if (auto* label = qobject_cast<QLabel*>(w)) label->setWordWrap(r.style.contains(QLatin1Char('w')));
        if (r.style.contains(QLatin1Char('f'))) area->setFrameShape(QFrame::NoFrame);
        w->setFont(f);
        w->setGeometry(r.x, r.y, r.width, r.height);
    }
    return main;
}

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
    const char* like = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--count") == 0) {
            count = true;
            continue;
        }
        if (std::strcmp(argv[i], "--like") == 0 && i + 1 < argc) {
            like = argv[++i];
            continue;
        }
        const char* eq = std::strchr(argv[i], '=');
        if (eq != nullptr) want[std::string(argv[i], static_cast<std::size_t>(eq - argv[i]))] = std::atoi(eq + 1);
    }
    if (like != nullptr) {
        // What the program's start does besides its windows: the toolkit's
        // Russian texts and the window icon.
        auto* translator = new QTranslator(&app);
        if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(translator);
        QApplication::setWindowIcon(QIcon(QStringLiteral(PROGRAM_ICON)));
        const std::unique_ptr<QWidget> main = BuildLike(QString::fromLocal8Bit(like));
        if (main == nullptr) {
            std::fprintf(stderr, "barewindow: cannot read %s\n", like);
            return 1;
        }
        main->setWindowTitle(QStringLiteral("Bare window"));
        if (count) {
            bench::WidgetKinds kinds;
            kinds.Count(main.get());
            kinds.Print();
            return 0;
        }
        main->show();
        return app.exec();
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
