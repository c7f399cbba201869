// The Qt backend's forms: a top-level widget with a menu slot above a
// client area that scrolls on a screen too small for it.
#include "platform/qt/QtForm.h"

#include "platform/qt/Colors.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Resources.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace elvix::platform::qt {

// The toolkit window of a form: a menu slot above a client area. It hands
// its events to the form element.

class FormWindow : public QWidget {
public:
    FormWindow(TWindowEvents* events, QWidget* owner) : QWidget(owner, Qt::Window), events_(events) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // The client area lies in a frameless scroll area that follows the
        // window's size: nothing shows of it while the window has the size
        // it asks for; on a screen too small for that, it scrolls.
        scroll_ = new QScrollArea(this);
        scroll_->setObjectName(QStringLiteral("clientScroll"));
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setWidgetResizable(true);
        scroll_->setFocusPolicy(Qt::NoFocus);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        client_ = new QWidget;
        client_->setObjectName(QStringLiteral("client"));
        scroll_->setWidget(client_);
        layout->addWidget(scroll_, 1);
        // A control that takes the focus (by Tab, by a click, by the
        // program) is scrolled into view.
        qApp->installEventFilter(this);
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now != nullptr && client_->isAncestorOf(now) && scroll_->verticalScrollBar()->maximum() > 0)
                scroll_->ensureWidgetVisible(now);
        });
    }

    QWidget* Client() const { return client_; }

    // The keyboard to the menu bar and back to the control that had it.
    void EnterMenuBar() {
        if (menuBar_ == nullptr) return;
        QWidget* focus = QApplication::focusWidget();
        if (focus != nullptr && focus != menuBar_ && isAncestorOf(focus)) menuReturn_ = focus;
        menuBar_->setFocus(Qt::ShortcutFocusReason);
    }
    void LeaveMenuBar() {
        if (!menuReturn_.isNull()) menuReturn_->setFocus(Qt::ShortcutFocusReason);
        else if (menuBar_ != nullptr && menuBar_->hasFocus()) menuBar_->clearFocus();
        menuReturn_.clear();
    }

    // Keeps the window inside `available` (screen coordinates, frames
    // included): a window that fits where it was asked to stand stays as it
    // is; otherwise it moves in, and one taller than the area takes the
    // area's height and scrolls its client area, widened by the scroll
    // bar so that nothing needs a horizontal one.
    // The size is the one the form asked for, not the window's present
    // one, which the desktop may already have shrunk to the screen.
    void FitInto(const QRect& available) {
        const QMargins f = frame_;
        const int wantedW = wantedW_ > 0 ? wantedW_ : width() + f.left() + f.right();
        const int wantedH = wantedH_ > 0 ? wantedH_ : height() + f.top() + f.bottom();
        const QRect outer(left_, top_, wantedW, wantedH);
        int w = wantedW - f.left() - f.right(), h = wantedH - f.top() - f.bottom();
        const int menu = menuBar_ != nullptr ? menuBar_->height() : 0;
        if (outer.height() > available.height()) {
            client_->setMinimumSize(client_->width(), h - menu);
            w += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
            h = available.height() - f.top() - f.bottom();
        } else {
            client_->setMinimumSize(0, 0);
        }
        if (fixed_) setFixedSize(w, h);
        else resize(w, h);
        if (available.contains(QRect(left_, top_, w + f.left() + f.right(), h + f.top() + f.bottom()))) {
            move(left_, top_);
            return;
        }
        const int outerW = w + f.left() + f.right(), outerH = h + f.top() + f.bottom();
        const int x = std::max(available.left(), std::min(left_, available.right() + 1 - outerW));
        const int y = std::max(available.top(), std::min(top_, available.bottom() + 1 - outerH));
        move(x, y);
    }

    void SetMenuBar(QWidget* bar) {
        menuBar_ = bar;
        auto* box = static_cast<QVBoxLayout*>(layout());
        bar->setParent(this);
        box->insertWidget(0, bar, 0);
        ApplySize();
    }

    // The outer size the form asks for, frame included.
    void SetWantedSize(int width, int height, bool fixed) {
        wantedW_ = width;
        wantedH_ = height;
        fixed_ = fixed;
        ApplySize();
    }
    void SetWantedPos(int left, int top) {
        left_ = left;
        top_ = top;
        move(left, top);
    }

    // Client size for the wanted outer size, given the frame the desktop
    // put around the window (none before it is shown).
    void ApplySize() {
        if (wantedW_ <= 0 && wantedH_ <= 0) return;
        QMargins frame;
        if (windowHandle() != nullptr) frame = windowHandle()->frameMargins();
        frame_ = frame;
        const int w = wantedW_ > 0 ? wantedW_ - frame.left() - frame.right() : width();
        const int h = wantedH_ > 0 ? wantedH_ - frame.top() - frame.bottom() : height();
        if (fixed_) {
            setFixedSize(w, h);
        } else {
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            resize(w, h);
        }
    }

protected:
    // F10, and Alt pressed and released alone, hand the menu key to the
    // menu bar, which takes the keyboard; Escape closes a window owned by
    // another (a help window).
    bool eventFilter(QObject* watched, QEvent* e) override {
        const bool key = e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease;
        auto* target = qobject_cast<QWidget*>(watched);
        if (!key || target == nullptr || target->window() != this) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (e->type() == QEvent::KeyPress) {
            altAlone_ = k->key() == Qt::Key_Alt && !k->isAutoRepeat();
            if (k->key() == Qt::Key_F10 && k->modifiers() == Qt::NoModifier) return MenuKey();
            if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier && parentWidget() != nullptr &&
                !(menuBar_ != nullptr && menuBar_->hasFocus())) {
                close();
                return true;
            }
            return false;
        }
        if (k->key() == Qt::Key_Alt && altAlone_ && !k->isAutoRepeat()) {
            altAlone_ = false;
            return MenuKey();
        }
        return false;
    }
    bool MenuKey() { return menuBar_ != nullptr && SendKey(menuBar_, TKey::Menu); }

    // From no control, Tab goes to the first edit box (the first field to
    // type in); Shift+Tab and every other move follow the chain.
    bool focusNextPrevChild(bool next) override {
        QWidget* focus = QApplication::focusWidget();
        if (next && (focus == nullptr || focus == this))
            for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
                if (qobject_cast<QLineEdit*>(w) != nullptr && w->isVisible() && w->isEnabled() &&
                    (w->focusPolicy() & Qt::TabFocus) != 0) {
                    w->setFocus(Qt::TabFocusReason);
                    return true;
                }
        return QWidget::focusNextPrevChild(next);
    }

    bool event(QEvent* e) override {
        // A new desktop palette (a high-contrast scheme, a theme): the
        // windows take their colours anew and are painted again.
        if (e->type() == QEvent::ApplicationPaletteChange) {
            if (TWindow* self = FromWidget(this)) static_cast<QtWindow*>(self)->ReapplyColors();
            for (QWidget* w : findChildren<QWidget*>())
                if (auto* window = dynamic_cast<QtWindow*>(FromWidget(w))) window->ReapplyColors();
            if (clientColored_) SetClientColor(clientColor_);
            update();
        }
        // The frame becomes known once the desktop has framed the window on
        // its first showing: then the outer size and the frame's position
        // are made as asked, once. Later the place, size and state are the
        // user's; the margins read 0 while the window is hidden, and going
        // by them again would undo what the user did.
        if (!framed_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show) &&
            windowHandle() != nullptr && windowHandle()->frameMargins() != frame_) {
            const bool result = QWidget::event(e);
            ApplySize();
            move(left_, top_);
            framed_ = !frame_.isNull();
            if (framed_ && screen() != nullptr) FitInto(screen()->availableGeometry());
            return result;
        }
        return QWidget::event(e);
    }

    void closeEvent(QCloseEvent* e) override {
        if (events_ == nullptr || events_->CloseRequested()) {
            e->accept();
        } else {
            e->ignore();
        }
    }

public:
    TWindowEvents* events_;

private:
    QScrollArea* scroll_;
    QWidget* client_;
    QWidget* menuBar_ = nullptr;
    bool clientColored_ = false;
    TColor clientColor_ = 0;

public:
    void SetClientColor(TColor background) {
        clientColored_ = true;
        clientColor_ = background;
        QPalette p = client_->palette();
        p.setColor(QPalette::Window, ToQColor(HighContrast() ? clBtnFace : background));
        client_->setPalette(p);
        client_->setAutoFillBackground(true);
    }

private:
    QPointer<QWidget> menuReturn_;  // the control the keyboard goes back to from the menu bar
    bool altAlone_ = false;         // Alt is down and no other key came since
    int wantedW_ = 0, wantedH_ = 0, left_ = 0, top_ = 0;
    bool fixed_ = false;
    bool framed_ = false;  // the first showing has been framed and placed
    QMargins frame_;
};

QtForm::QtForm(TForm* owner, TWindowEvents* events)
    : window_(new FormWindow(events, owner != nullptr ? static_cast<QtForm*>(owner)->widget() : nullptr)),
      self_(TKind::Form, window_, events),
      client_(TKind::Drawn, window_->Client(), nullptr) {
    window_->hide();
    // A window owned by another is a dialog to the desktop: it stays above
    // its owner, goes with it when the owner is minimised and has no entry
    // of its own in the window list (Windows does this for any owned window;
    // the X window managers need the dialog type and its transient hint).
    window_->setWindowFlags((owner != nullptr ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

QtForm::~QtForm() {
    if (self_.widget() != nullptr) window_->events_ = nullptr;
}

void QtForm::SetColors(TColor background, TColor) {
    // The client area carries the form's colour.
    window_->SetClientColor(background);
}

void QtForm::SetText(const std::string& cp1251) { window_->setWindowTitle(ToQString(cp1251)); }

void QtForm::SetMenuBar(TWindow* bar, int height) {
    QWidget* w = qt::Widget(bar);
    w->setFixedHeight(height);
    window_->SetMenuBar(w);
}

void QtForm::SetIcon(const std::string& resourceName) {
    const QIcon icon = LoadIcon(resourceName);
    // A missing icon falls back to the owner's, which the toolkit does by
    // itself through the application icon.
    if (!icon.isNull()) window_->setWindowIcon(icon);
}

void QtForm::SetWantedGeometry(const TRect& outer, bool fixed) {
    Qt::WindowFlags flags = window_->windowFlags();
    flags.setFlag(Qt::WindowMaximizeButtonHint, !fixed);
    flags.setFlag(Qt::WindowMinimizeButtonHint, true);
    window_->setWindowFlags(flags);
    window_->SetWantedPos(outer.left, outer.top);
    window_->SetWantedSize(outer.width, outer.height, fixed);
}

void QtForm::FitInto(const TRect& available) {
    window_->FitInto(QRect(available.left, available.top, available.width, available.height));
}

void QtForm::SetDefaultButton(TWindow* button) {
    window_->setProperty(DefaultButtonProperty, QVariant::fromValue<QObject*>(qt::Widget(button)));
}

void QtForm::EnterMenuBar() { window_->EnterMenuBar(); }

void QtForm::LeaveMenuBar() { window_->LeaveMenuBar(); }

void QtForm::Show() {
    QWidget* active = QApplication::activeWindow();
    if (active != window_) remembered_ = active;
    window_->show();
    window_->raise();
    window_->activateWindow();
    window_->setFocus();
}

void QtForm::Hide() {
    window_->hide();
    if (!remembered_.isNull()) {
        remembered_->activateWindow();
        remembered_.clear();
    }
}

}  // namespace elvix::platform::qt

namespace elvix::platform {

std::unique_ptr<TForm> MakeForm(TForm* owner, TWindowEvents* events) {
    return std::make_unique<qt::QtForm>(owner, events);
}

}  // namespace elvix::platform
