#include "elements/windowed/elLabel.h"

#include "platform/QtText.h"

#include <QFontMetrics>
#include <QLabel>

namespace elvix {

QWidget* TELLabel::CreateControl(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setContentsMargins(0, 0, 0, 0);
    label->setMargin(0);
    label->setIndent(0);
    return label;
}

void TELLabel::Init() {
    TELWin::Init();
    SetCaption(Caption);
}

void TELLabel::SetCaption(const std::string& caption) {
    Caption = caption;
    auto* label = static_cast<QLabel*>(Control());
    if (label == nullptr) return;
    const QString text = platform::ToQString(caption);
    label->setText(text);
    if (AutoSize && !FillsClient) {
        const QFontMetrics metrics(label->font());
        const QSize size = metrics.size(Qt::TextSingleLine | Qt::TextExpandTabs, text);
        label->resize(size.width() + 1, size.height() + 1);
    }
}

}  // namespace elvix
