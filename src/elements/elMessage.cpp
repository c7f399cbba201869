/*
 * Shows the message box, then forwards NULL to OnOK.
 */
#include "elements/elMessage.h"

#include "values/MessageBox.h"

namespace elvix {

void TELMessage::Show(TData& value, std::uint16_t) {
    ShowMessageBox(Text, Caption);
    ForwardNull(value, OnOK);
}

}  // namespace elvix
