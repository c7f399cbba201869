// The one reset of everything the program keeps for the whole process:
// the dispatch state (dispatch on or off, the start-up queue,
// `SchemaStarted`), the named values and the press trace. Tests and tools
// that build schemas again and again in one process call it between them; the
// program itself never needs it. (The application instance and its main
// window, the form registry and the backends' tables belong to the
// windows, and go with `TApplication::DestroyWindows`.)
#pragma once

namespace elvix {

void ResetProcessState();

}  // namespace elvix
