/*
 * Runs the three resets in turn: dispatch state, named values, then trace.
 */
#include "elements/ProcessState.h"

#include "elements/elGlobalVar.h"
#include "values/Share.h"
#include "values/Trace.h"

namespace elvix {

void ResetProcessState() {
    ResetDispatchState();
    ResetNamedValues();
    StopTrace();
}

}  // namespace elvix
