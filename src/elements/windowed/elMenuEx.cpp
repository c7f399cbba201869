#include "elements/windowed/elMenuEx.h"

#include "elements/windowed/WinList.h"
#include "elements/windowed/elMainForm.h"
#include "platform/Colors.h"
#include "platform/Fonts.h"
#include "platform/QtText.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace elvix {

TColor TelMenuEx::Darker150(TColor c) {
    auto d = [](TColor v) { return v > 150 ? v - 150 : 0u; };
    return d(c & 0xFF) | (d((c >> 8) & 0xFF) << 8) | (d((c >> 16) & 0xFF) << 16);
}

TColor TelMenuEx::Lighter90(TColor c) {
    auto l = [](TColor v) { return v + 90 * (255 - v) / 100; };
    return l(c & 0xFF) | (l((c >> 8) & 0xFF) << 8) | (l((c >> 16) & 0xFF) << 16);
}

namespace {

QColor Rgb(TColor c) { return platform::ToQColor(c & 0xFFFFFFu); }

class MenuBar : public QWidget {
public:
    static constexpr int ItemPadding = 4;  // pixels on either side of a caption

    MenuBar(TelMenuEx* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

    void SetItems(const std::vector<QString>& captions, const QFont& font) {
        captions_ = captions;
        setFont(font);
        const QFontMetrics metrics(font);
        rects_.clear();
        int x = 0, height = 0;
        for (const QString& caption : captions_) {
            // Each item asks for its caption's size; like a desktop's menu
            // bar, the bar gives it a few pixels more on either side, so
            // that two captions never touch, and the highlight covers the
            // whole cell.
            const QSize size = metrics.size(Qt::TextSingleLine, caption);
            const int width = size.width() + 2 * ItemPadding;
            rects_.push_back(QRect(x, 0, width, size.height()));
            x += width;
            height = std::max(height, size.height());
        }
        for (QRect& r : rects_) r.setHeight(height);
        setFixedHeight(height);
        update();
    }

    int ItemAt(const QPoint& p) const {
        for (std::size_t i = 0; i < rects_.size(); ++i)
            if (rects_[i].contains(p)) return static_cast<int>(i);
        return -1;
    }
    QRect ItemRect(int i) const { return rects_[static_cast<std::size_t>(i)]; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QColor face = platform::ToQColor(clBtnFace);
        p.fillRect(rect(), face);
        for (std::size_t i = 0; i < rects_.size(); ++i) PaintItem(p, static_cast<int>(i));
    }

    void mouseMoveEvent(QMouseEvent* e) override { SetHot(ItemAt(e->position().toPoint())); }
    void leaveEvent(QEvent*) override {
        if (pressed_ < 0) SetHot(-1);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        pressed_ = ItemAt(e->position().toPoint());
        update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const int item = ItemAt(e->position().toPoint());
        const int was = pressed_;
        pressed_ = -1;
        SetHot(item);
        update();
        if (item >= 0 && item == was) {
            FireInteger(owner_->OnItem, item);
        }
    }

private:
    void SetHot(int item) {
        if (item == hot_) return;
        hot_ = item;
        update();
    }

    void PaintItem(QPainter& p, int i) {
        const TelMenuEx& o = *owner_;
        const QRect r = rects_[static_cast<std::size_t>(i)];
        const QString& caption = captions_[static_cast<std::size_t>(i)];
        const int flags = Qt::AlignCenter | Qt::TextSingleLine;
        const QString shown = QFontMetrics(font()).elidedText(caption, Qt::ElideRight, r.width());
        const bool pressed = pressed_ == i;
        const bool highlighted = pressed || hot_ == i;
        if (!highlighted) {
            p.fillRect(r, platform::ToQColor(clBtnFace));
            p.setPen(platform::ToQColor(o.MenuFont.TextColor));
            p.drawText(r, flags, shown);
            return;
        }
        const TColor c1 = platform::ToRGB(TelMenuEx::HighlightColor1);
        const TColor c2 = platform::ToRGB(TelMenuEx::HighlightColor2);
        p.fillRect(r, Rgb(TelMenuEx::Darker150(c1)));
        // Rows between the top and the bottom row, from one pixel inside the
        // left edge to one inside the right: hover runs from colour 2 at the
        // top to colour 1, pressed the other way round.
        const TColor top = pressed ? c1 : c2;
        const TColor bottom = pressed ? c2 : c1;
        const int rows = r.height() - 2;
        for (int j = 0; j < rows; ++j) {
            auto mix = [&](int shift) {
                const int a = static_cast<int>((top >> shift) & 0xFF);
                const int b = static_cast<int>((bottom >> shift) & 0xFF);
                return rows > 1 ? a + (b - a) * j / (rows - 1) : a;
            };
            p.setPen(QColor(mix(0), mix(8), mix(16)));
            p.drawLine(r.left() + 1, r.top() + 1 + j, r.right() - 1, r.top() + 1 + j);
        }
        if (c1 != c2) {
            p.setPen(Rgb(TelMenuEx::Lighter90(c1)));
            p.drawText(r.translated(1, 1), flags, shown);
        }
        p.setPen(platform::ToQColor(TelMenuEx::HighlightText));
        p.drawText(r, flags, shown);
    }

    TelMenuEx* owner_;
    std::vector<QString> captions_;
    std::vector<QRect> rects_;
    int hot_ = -1;
    int pressed_ = -1;
};

}  // namespace

TelMenuEx::TelMenuEx(TELMainForm* form) {
    bar_ = new MenuBar(this, form->Window());
    bar_->setObjectName(QStringLiteral("MainMenu"));
    form->SetMenuBar(bar_);
}

TelMenuEx::~TelMenuEx() {
    if (!bar_.isNull()) delete bar_.data();
}

void TelMenuEx::Init() {
    std::vector<QString> captions;
    for (const std::string& item : CutItems(Items)) captions.push_back(platform::ToQString(item));
    // The old bitmap face has no size below 8 points: smaller sizes are
    // drawn at 8 so the items stay legible.
    TFontRec font = MenuFont;
    if (font.PointSize < 8) font.PointSize = 8;
    static_cast<MenuBar*>(bar_.data())->SetItems(captions, platform::ToQFont(font));
}

}  // namespace elvix
