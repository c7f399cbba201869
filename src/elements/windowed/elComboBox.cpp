/*
 * Answers the CurrentIndex data point by writing Selected() into the value as an Integer.
 */
#include "elements/windowed/elComboBox.h"

namespace elvix {

void TELComboBox::CurrentIndex(TData& value, std::uint16_t) { SetInteger(value, Selected()); }

}  // namespace elvix
