#include "platform/qt/Colors.h"
#include "platform/Window.h"

#include <QApplication>
#include <QPalette>

#include <iterator>

namespace elvix::platform {

namespace {

// The system colour numbers that the program's colour settings use (a
// setting 0xFF000000 + n names colour n). Each is either a palette entry
// that plays the same part here, so that it follows the desktop's theme,
// or, where the toolkit's palette has nothing of the kind (title bars,
// borders, the desktop itself), the classic desktop scheme's default,
// written 0x00BBGGRR. Without such a default,
// "text of inactive title bars" would come out as some unrelated dark
// palette colour, and a gradient meant to run light to light blue would
// start near black.
struct TSystemColor {
    bool fromPalette;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    TColor classic;  // used when fromPalette is false
};

constexpr TSystemColor Palette(QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Active) {
    return {true, group, role, 0};
}
constexpr TSystemColor Classic(TColor rgb) { return {false, QPalette::Active, QPalette::Window, rgb}; }

constexpr TSystemColor SystemColors[] = {
    Classic(0xC8D0D4),                            // 0x00 scroll bar
    Classic(0xA56E3A),                            // 0x01 desktop
    Classic(0x6A240A),                            // 0x02 active title bar
    Classic(0x808080),                            // 0x03 inactive title bar
    Palette(QPalette::Window),                    // 0x04 menu
    Palette(QPalette::Base),                      // 0x05 window background
    Classic(0x000000),                            // 0x06 window frame
    Palette(QPalette::WindowText),                // 0x07 menu text
    Palette(QPalette::Text),                      // 0x08 window text
    Classic(0xFFFFFF),                            // 0x09 active title bar text
    Classic(0xC8D0D4),                            // 0x0A active border
    Classic(0xC8D0D4),                            // 0x0B inactive border
    Classic(0x808080),                            // 0x0C application workspace
    Palette(QPalette::Highlight),                 // 0x0D selection
    Palette(QPalette::HighlightedText),           // 0x0E selected text
    Palette(QPalette::Button),                    // 0x0F button face
    Palette(QPalette::Dark),                      // 0x10 button shadow
    Palette(QPalette::Text, QPalette::Disabled),  // 0x11 grey text
    Palette(QPalette::ButtonText),                // 0x12 button text
    Classic(0xC8D0D4),                            // 0x13 inactive title bar text
    Palette(QPalette::Light),                     // 0x14 button highlight
    Palette(QPalette::Shadow),                    // 0x15 3D dark shadow
    Palette(QPalette::Midlight),                  // 0x16 3D light
    Palette(QPalette::ToolTipText),               // 0x17 tooltip text
    Palette(QPalette::ToolTipBase),               // 0x18 tooltip background
    Classic(0xB5B5B5),                            // 0x19 (unused by the desktop)
    Classic(0x800000),                            // 0x1A hot-tracked item
    Classic(0xF0CAA6),                            // 0x1B active title bar gradient
    Classic(0xC0C0C0),                            // 0x1C inactive title bar gradient
    Palette(QPalette::Highlight),                 // 0x1D menu highlight
    Palette(QPalette::Window),                    // 0x1E menu bar
};

QColor RgbColor(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QColor SystemColor(unsigned number) {
    const QPalette p = QApplication::palette();
    if (number >= std::size(SystemColors)) return p.color(QPalette::Active, QPalette::Window);
    const TSystemColor& c = SystemColors[number];
    return c.fromPalette ? p.color(c.group, c.role) : RgbColor(c.classic);
}

}  // namespace

QColor ToQColor(TColor color) {
    if (IsSystemColor(color)) return SystemColor(color & 0xFFu);
    return RgbColor(color);
}

TColor ToRGB(TColor color) {
    if (!IsSystemColor(color)) return color & 0xFFFFFFu;
    const QColor c = ToQColor(color);
    return MakeRGB(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                   static_cast<std::uint8_t>(c.blue()));
}

}  // namespace elvix::platform

namespace elvix::platform {

bool HighContrast() { return IsHighContrastScheme(ToRGB(clBtnFace), ToRGB(clBtnText)); }

TColor LightEdgeColor() { return ToRGB(SystemColorBase + 0x14); }
TColor DarkEdgeColor() { return ToRGB(SystemColorBase + 0x10); }

}  // namespace elvix::platform
