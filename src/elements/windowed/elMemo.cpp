#include "elements/windowed/elMemo.h"

#include "platform/Colors.h"
#include "platform/QtText.h"

#include <QPlainTextEdit>

namespace elvix {

QPlainTextEdit* TELMemo::Editor() const { return static_cast<QPlainTextEdit*>(Control()); }

QWidget* TELMemo::CreateControl(QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setReadOnly(true);
    // Read-only text can still be selected and copied.
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(VerticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Long lines wrap at the right edge.
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return memo;
}

void TELMemo::ApplyColor() {
    QWidget* c = Control();
    QPalette p = c->palette();
    p.setColor(QPalette::Base, platform::ToQColor(Color));
    // The selection stays visible when the memo loses the focus.
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    c->setPalette(p);
}

void TELMemo::Init() {
    TELWin::Init();
    // CR LF line breaks become the editor's line breaks.
    QString text = platform::ToQString(InitialText);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Editor()->setPlainText(text);
}

}  // namespace elvix
