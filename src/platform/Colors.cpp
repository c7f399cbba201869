#include "platform/Colors.h"

#include <QApplication>
#include <QPalette>

namespace elvix::platform {

namespace {

// The system colour numbers of the desktop this program was written for,
// and the palette entries that play the same part here.
QColor SystemColor(unsigned number) {
    const QPalette p = QApplication::palette();
    switch (number) {
    case 0x00: return p.color(QPalette::Active, QPalette::Window);       // scroll bar
    case 0x01: return p.color(QPalette::Active, QPalette::Shadow);       // desktop
    case 0x02: return p.color(QPalette::Active, QPalette::Highlight);    // active caption
    case 0x03: return p.color(QPalette::Inactive, QPalette::Highlight);  // inactive caption
    case 0x04: return p.color(QPalette::Active, QPalette::Window);       // menu
    case 0x05: return p.color(QPalette::Active, QPalette::Base);         // window background
    case 0x06: return p.color(QPalette::Active, QPalette::Shadow);       // window frame
    case 0x07: return p.color(QPalette::Active, QPalette::WindowText);   // menu text
    case 0x08: return p.color(QPalette::Active, QPalette::Text);         // window text
    case 0x09: return p.color(QPalette::Active, QPalette::HighlightedText);  // caption text
    case 0x0D: return p.color(QPalette::Active, QPalette::Highlight);
    case 0x0E: return p.color(QPalette::Active, QPalette::HighlightedText);
    case 0x0F: return p.color(QPalette::Active, QPalette::Button);       // button face
    case 0x10: return p.color(QPalette::Active, QPalette::Dark);         // button shadow
    case 0x11: return p.color(QPalette::Disabled, QPalette::Text);       // grey text
    case 0x12: return p.color(QPalette::Active, QPalette::ButtonText);
    case 0x13: return p.color(QPalette::Inactive, QPalette::WindowText); // inactive caption text
    case 0x14: return p.color(QPalette::Active, QPalette::Light);        // button highlight
    case 0x15: return p.color(QPalette::Active, QPalette::Shadow);       // 3D dark shadow
    case 0x16: return p.color(QPalette::Active, QPalette::Midlight);     // 3D light
    case 0x17: return p.color(QPalette::Active, QPalette::ToolTipText);
    case 0x18: return p.color(QPalette::Active, QPalette::ToolTipBase);
    default: return p.color(QPalette::Active, QPalette::Window);
    }
}

}  // namespace

QColor ToQColor(TColor color) {
    if (IsSystemColor(color)) return SystemColor(color & 0xFFu);
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

TColor ToRGB(TColor color) {
    if (!IsSystemColor(color)) return color & 0xFFFFFFu;
    const QColor c = ToQColor(color);
    return MakeRGB(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                   static_cast<std::uint8_t>(c.blue()));
}

}  // namespace elvix::platform
