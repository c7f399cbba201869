// The widgets a window holds, by kind ("windows" for the windows among
// them), not counting the parts that standard widgets make for themselves:
// a scroll area's own parts and a combo box's list come with the widget,
// what a scroll area shows is counted. Shared by bench/widgetcount, which
// counts the program, and bench/barewindow, which is built to match it.
//
// Counting also records each widget (`records`, written one line each by
// ToLine): its window, kind, place, font and text, so that the bare window
// can be built with the same texts in the same faces as well, and so do the
// same font and glyph work as the program.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// One widget as the bare window rebuilds it. Its place is in its window's
// content (what the window's scroll area shows) if `inContent`, else in the
// window; a window's record gives the window's own size.
struct WidgetRecord {
    int window = 0;
    bool inContent = false;
    QString kind;
    int x = 0, y = 0, width = 0, height = 0;
    QString family;
    int pixelSize = 0;  // in points where negative
    // Letters for what else changes the toolkit's work: b bold, i italic,
    // w a label's words wrapped, f a scroll area without a frame.
    QString style;
    QString text;
};

// A text on one line: backslash, tab and line end escaped.
inline QString Escape(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\')) out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n')) out += QLatin1String("\\n");
        else if (c == QLatin1Char('\t')) out += QLatin1String("\\t");
        else if (c != QLatin1Char('\r')) out += c;
    }
    return out;
}

inline QString Unescape(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\\') || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const QChar c = text[++i];
        out += c == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : c == QLatin1Char('t') ? QChar(QLatin1Char('\t')) : c;
    }
    return out;
}

// "window in-content kind x y width height family pixels style text",
// tab-separated.
inline QString ToLine(const WidgetRecord& r) {
    return QStringList{QString::number(r.window),
                       QString::number(r.inContent ? 1 : 0),
                       r.kind,
                       QString::number(r.x),
                       QString::number(r.y),
                       QString::number(r.width),
                       QString::number(r.height),
                       Escape(r.family),
                       QString::number(r.pixelSize),
                       r.style,
                       Escape(r.text)}
        .join(QLatin1Char('\t'));
}

inline bool FromLine(const QString& line, WidgetRecord& r) {
    const QStringList f = line.split(QLatin1Char('\t'));
    if (f.size() != 11) return false;
    r = {f[0].toInt(),   f[1] == QLatin1String("1"),
         f[2],           f[3].toInt(),
         f[4].toInt(),   f[5].toInt(),
         f[6].toInt(),   Unescape(f[7]),
         f[8].toInt(),   f[9],
         Unescape(f[10])};
    return true;
}

// A paint device that keeps the texts drawn on it and draws nothing: what a
// widget that paints itself shows as text.
class TextRecorder : public QPaintDevice {
public:
    QStringList texts;
    TextRecorder() : engine_(this) {}
    ~TextRecorder() override = default;
    TextRecorder(const TextRecorder&) = delete;
    TextRecorder& operator=(const TextRecorder&) = delete;
    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&engine_); }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
        case PdmHeight: return 4096;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 1;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecorder* owner) : QPaintEngine(AllFeatures), owner_(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { owner_->texts << item.text(); }
        Type type() const override { return User; }

    private:
        TextRecorder* owner_;
    };
    Engine engine_;
};

// The texts a widget draws itself, without its children's.
inline QString PaintedText(QWidget* w) {
    TextRecorder recorder;
    w->render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());
    return recorder.texts.join(QLatin1Char('\n'));
}

// The text a widget shows: a standard kind's own text, or the texts it
// draws itself.
inline QString ShownText(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    // A bare QAbstractButton is one the program draws itself.
    if (auto* button = qobject_cast<QAbstractButton*>(w); button != nullptr && !button->text().isEmpty())
        return button->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return plain->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        return items.join(QLatin1Char('\n'));
    }
    if (w->isWindow()) return w->windowTitle();
    return PaintedText(w);
}

struct WidgetKinds {
    int windows = 0;
    std::map<std::string, int> kinds;
    std::vector<WidgetRecord> records;

    void Count(QWidget* w) { Visit(w, 0, nullptr); }

    // "windows=3 QLabel=26 …"
    void Print() const {
        std::printf("windows=%d", windows);
        for (const auto& [kind, n] : kinds) std::printf(" %s=%d", kind.c_str(), n);
        std::printf("\n");
    }

private:
    // `window` (its number) and `content` are those of the window w stands in.
    void Visit(QWidget* w, int window, QWidget* content) {
        if (w->isWindow()) {
            window = windows++;
            content = w;
            records.push_back(Record(w, window, w, false, QStringLiteral("window")));
        } else {
            ++kinds[w->metaObject()->className()];
            records.push_back(
                Record(w, window, content, !content->isWindow(), QString::fromLatin1(w->metaObject()->className())));
        }
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            if (area->widget() != nullptr) Visit(area->widget(), window, area->widget());
            return;
        }
        if (qobject_cast<QComboBox*>(w) != nullptr || qobject_cast<QAbstractScrollArea*>(w) != nullptr) return;
        for (QObject* child : w->children())
            if (child->isWidgetType()) Visit(static_cast<QWidget*>(child), window, content);
    }

    static WidgetRecord Record(QWidget* w, int window, QWidget* content, bool inContent, const QString& kind) {
        const QPoint at = w == content ? QPoint() : w->mapTo(content, QPoint());
        const QFont f = w->font();
        // A face given in pixels, as the program gives its own, or else in
        // points, written negative.
        const int size = f.pixelSize() > 0 ? f.pixelSize() : -f.pointSize();
        QString style;
        if (f.bold()) style += QLatin1Char('b');
        if (f.italic()) style += QLatin1Char('i');
        if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && label->wordWrap()) style += QLatin1Char('w');
        if (auto* area = qobject_cast<QScrollArea*>(w); area != nullptr && area->frameShape() == QFrame::NoFrame)
            style += QLatin1Char('f');
        return {window,      inContent,  kind, at.x(), at.y(),      w->width(),
                w->height(), f.family(), size, style,  ShownText(w)};
    }
};

}  // namespace bench
