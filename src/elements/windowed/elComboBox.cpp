#include "elements/windowed/elComboBox.h"

#include "platform/Colors.h"
#include "platform/QtText.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QProxyStyle>

namespace elvix {

namespace {

// Styles that open a combo box as a menu show every item; this one asks
// for the scrolling list, which keeps to the visible-item limit.
class ListPopupStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* PopupStyle() {
    static QPointer<ListPopupStyle> style;
    if (style.isNull()) {
        style = new ListPopupStyle;
        style->setParent(qApp);  // lives as long as the application
    }
    return style;
}

}  // namespace

QComboBox* TELComboBox::Combo() const { return static_cast<QComboBox*>(Control()); }

QWidget* TELComboBox::CreateControl(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    // The open list shows at most eight items and scrolls beyond.
    combo->setStyle(PopupStyle());
    combo->setMaxVisibleItems(8);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

void TELComboBox::Init() {
    TELWinList::Init();
    QComboBox* combo = Combo();
    QPalette p = combo->palette();
    p.setColor(QPalette::Base, platform::ToQColor(Color));
    p.setColor(QPalette::Button, platform::ToQColor(Color));
    combo->setPalette(p);
    // A selection by the user is not handled at once: it is posted back
    // through the message queue and fires OnChange when the loop gets to it.
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this, combo](int) {
        if (quiet_) return;
        QPointer<QComboBox> guard(combo);
        QMetaObject::invokeMethod(
            combo,
            [this, guard] {
                if (!guard.isNull()) FireChange();
            },
            Qt::QueuedConnection);
    });
    quiet_ = true;
    combo->clear();
    QStringList items;
    for (const std::string& item : CutItems(Items)) items.append(platform::ToQString(item));
    combo->addItems(items);
    combo->setCurrentIndex(-1);  // no item selected after Init
    quiet_ = false;
}

void TELComboBox::SetSelected(int i) {
    quiet_ = true;
    Combo()->setCurrentIndex(i);
    quiet_ = false;
}

int TELComboBox::Count() const { return Combo()->count(); }
int TELComboBox::Selected() const { return Combo()->currentIndex(); }
std::string TELComboBox::ItemText(int i) const { return platform::FromQString(Combo()->itemText(i)); }

void TELComboBox::CurrentIndex(TData& value, std::uint16_t) { SetInteger(value, Selected()); }

}  // namespace elvix
