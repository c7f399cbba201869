#include "elements/ProcessState.h"

#include "elements/elGlobalVar.h"
#include "values/Share.h"

namespace elvix {

void ResetProcessState() {
    ResetDispatchState();
    ResetNamedValues();
}

}  // namespace elvix
