/*
 * Captions the native button at Init; each Click fires OnClick carrying a ClickData copy.
 */
#include "elements/windowed/elButton.h"

namespace elvix {

void TELButton::Init() {
    TELWin::Init();
    Control()->SetText(Caption);
}

void TELButton::Click() { FireCopy(OnClick, ClickData); }

}  // namespace elvix
