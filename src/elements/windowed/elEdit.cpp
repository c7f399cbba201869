#include "elements/windowed/elEdit.h"

#include "elements/RealNumberFilter.h"
#include "platform/Colors.h"
#include "platform/QtText.h"
#include "values/Convert.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace elvix {

namespace {

class EditControl : public QLineEdit {
public:
    explicit EditControl(QWidget* parent) : QLineEdit(parent) {}

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // The decimal key of a Russian keyboard types ","; a number box takes
        // it as the point, as a key of its own so that the box's undo keeps it.
        if (e->text() == QLatin1String(",")) {
            QKeyEvent point(e->type(), Qt::Key_Period, e->modifiers(), QStringLiteral("."), e->isAutoRepeat(),
                            static_cast<quint16>(e->count()));
            QLineEdit::keyPressEvent(&point);
            e->setAccepted(point.isAccepted());
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};

}  // namespace

QLineEdit* TELEdit::LineEdit() const { return static_cast<QLineEdit*>(Control()); }

QWidget* TELEdit::CreateControl(QWidget* parent) {
    auto* edit = new EditControl(parent);
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edit->setTextMargins(0, 0, 0, 0);
    return edit;
}

void TELEdit::ApplyColor() {
    QWidget* c = Control();
    QPalette p = c->palette();
    p.setColor(QPalette::Base, platform::ToQColor(Color));
    c->setPalette(p);
}

void TELEdit::Init() {
    TELWin::Init();
    QLineEdit* edit = LineEdit();
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { TextChanged(); });
    // The notification that putting Text in causes is ignored; Text counts
    // as the first good text, so a first bad change goes back to it.
    ignoreNext_ = true;
    edit->setText(platform::ToQString(Text));
    ignoreNext_ = false;
    lastGood_ = Text;
    lastGoodCaret_ = edit->cursorPosition();
}

bool TELEdit::Check(double& value) {
    QLineEdit* edit = LineEdit();
    std::string text = platform::FromQString(edit->text());
    const int caret = edit->cursorPosition();
    // A "," that came in some other way than a key (pasted, dropped, put in)
    // is the decimal point too; the text then goes through the usual check,
    // so a second separator is still undone.
    if (text.find(',') != std::string::npos) {
        std::replace(text.begin(), text.end(), ',', '.');
        ignoreNext_ = true;
        edit->setText(platform::ToQString(text));
        ignoreNext_ = false;
        edit->setCursorPosition(caret);
    }
    // The check takes A-Z as a-z itself, and the conversion reads "E" as "e".
    if (IsRealNumber(text)) {
        lastGood_ = text;
        lastGoodCaret_ = caret;
        value = TextToReal(text);  // may throw for a number beyond the double range
        return true;
    }
    if (IsUnfinishedRealNumber(text)) return false;
    // Undo: back to the last good text and its caret.
    ignoreNext_ = true;
    edit->setText(platform::ToQString(lastGood_));
    ignoreNext_ = false;
    edit->setCursorPosition(lastGoodCaret_);
    return false;
}

void TELEdit::TextChanged() {
    if (ignoreNext_) {
        ignoreNext_ = false;
        return;
    }
    double value = 0;
    try {
        Check(value);
    } catch (const EConvertOverflow&) {
        // A number beyond the double range is a good text: it stays.
    }
}

void TELEdit::PutText(TData& value, std::uint16_t) {
    const std::string text = ReadText(value, TextSource, "");
    QLineEdit* edit = LineEdit();
    const int caret = edit->cursorPosition();
    edit->setText(platform::ToQString(text));
    edit->setCursorPosition(caret);
}

void TELEdit::Value(TData& value, std::uint16_t) {
    double v = 0;
    if (Check(v)) SetReal(value, v);
    else SetNull(value);
}

}  // namespace elvix
