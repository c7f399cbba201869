// Message box element.
#pragma once

#include "values/Share.h"

#include <string>

namespace elvix {

class TELMessage : public TElement {
public:
    std::string Text;     // CP1251
    std::string Caption;  // CP1251
    int Buttons = 0;      // 0 OK, 1 OK/Cancel, 2 Yes/No, 3 Yes/No/Cancel, 4 Retry/Cancel, 5 Abort/Retry/Ignore
    int Icon = 0;         // 0 none, 1 error, 2 question, 3 warning, 4 information

    TEventLink TextSource, CaptionSource;  // data points
    TEventLink OnAnswer;                   // the button's code, 1 … 7
    TEventLink OnOK, OnCancel, OnAbort, OnRetry, OnIgnore, OnYes, OnNo;

    // Shows the modal box owned by the main window, fires OnAnswer, then
    // forwards NULL to the output of the button pressed.
    void Show(TData& value, std::uint16_t index);
};

}  // namespace elvix
