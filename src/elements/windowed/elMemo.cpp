/*
 * At Init, sets the memo window's scroll bar, then its starting text.
 */
#include "elements/windowed/elMemo.h"

namespace elvix {

void TELMemo::Init() {
    TELWin::Init();
    Control()->SetVerticalScrollBar(VerticalScrollBar);
    Control()->SetText(InitialText);
}

}  // namespace elvix
