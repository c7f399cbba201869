// The main window's schema.
#pragma once

#include "elements/windowed/elBitBtn.h"
#include "elements/windowed/elButton.h"
#include "elements/elHub.h"
#include "elements/elIndexToChanel.h"
#include "elements/windowed/elMainForm.h"
#include "elements/windowed/elMenuEx.h"
#include "elements/elMultiElement.h"
#include "elements/elWinExec.h"
#include "elements/Schema.h"

namespace elvix {

// An element with no behaviour: it only lives as long as the schema.
class TStyleElement : public TElement {};

// The main window's schema: the form, its menu, the web link, the four
// containers (the help windows, the input and the results groups) and the
// calculation button with its hub.
// Fixed: the class name, its members and their order (the order in which the
// constructor makes the elements and the schema destroys them backwards),
// the link indexes and the settings; tests and docs/ARCHITECTURE.md name
// them. Free: how the constructor is written, so long as it makes, sets and
// links the same elements in the same order.
class TClassMainForm_1934E84 : public TSchema {
public:
    TClassMainForm_1934E84();

    // Members in creation order.
    TELMainForm* MainForm = nullptr;
    TelMenuEx* MainMenu = nullptr;
    TELWinExec* SiteLauncher = nullptr;
    TELBitBtn* SiteButton = nullptr;
    TStyleElement* StyleElement = nullptr;
    TELMultiElement* AboutHost = nullptr;
    TELIndexToChanel* MenuRouter = nullptr;
    TELMultiElement* LicenceHost = nullptr;
    TELMultiElement* InputHost = nullptr;
    TELMultiElement* ResultsHost = nullptr;
    TELButton* CalcButton = nullptr;
    TELHub* CalcHub = nullptr;
};

}  // namespace elvix
