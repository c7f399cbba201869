#include "elements/elMessage.h"

#include "values/MessageBox.h"

namespace elvix {

namespace {

std::uint32_t ButtonSet(int buttons) {
    switch (buttons) {
    case 1: return MB_OKCANCEL;
    case 2: return MB_YESNO;
    case 3: return MB_YESNOCANCEL;
    case 4: return MB_RETRYCANCEL;
    case 5: return MB_ABORTRETRYIGNORE;
    default: return MB_OK;
    }
}

std::uint32_t IconType(int icon) {
    switch (icon) {
    case 1: return MB_ICONHAND;
    case 2: return MB_ICONQUESTION;
    case 3: return MB_ICONEXCLAMATION;
    case 4: return MB_ICONASTERISK;
    default: return 0;
    }
}

}  // namespace

void TELMessage::Show(TData& value, std::uint16_t) {
    const std::string text = ReadText(value, TextSource, Text);
    const std::string caption = ReadText(value, CaptionSource, Caption);
    const int answer = ShowMessageBox(text, caption, ButtonSet(Buttons) | IconType(Icon), true);
    FireInteger(OnAnswer, answer);
    const TEventLink* out = nullptr;
    switch (answer) {
    case IDOK: out = &OnOK; break;
    case IDCANCEL: out = &OnCancel; break;
    case IDABORT: out = &OnAbort; break;
    case IDRETRY: out = &OnRetry; break;
    case IDIGNORE: out = &OnIgnore; break;
    case IDYES: out = &OnYes; break;
    case IDNO: out = &OnNo; break;
    default: return;
    }
    ForwardNull(value, *out);
}

}  // namespace elvix
