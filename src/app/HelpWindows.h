// The two help windows: the program's description and the licence.
#pragma once

#include "elements/windowed/elMainForm.h"
#include "elements/windowed/elMemo.h"
#include "elements/elMultiElement.h"
#include "elements/Schema.h"

#include <string>

namespace elvix {

// What differs between the two help windows.
struct THelpWindowSettings {
    int width, height;          // outer
    int memoWidth, memoHeight;  // replaced as the memo fills the client area
    bool verticalScrollBar;
    const char* text;  // the text resource
    const char* role;  // the schema's name in the press trace
};

// A help window's schema, the same three members for both windows.
// Fixed: the class name, its members and their order (the order in which the
// constructor makes the elements and the schema destroys them backwards),
// the link indexes and the settings; tests and docs/ARCHITECTURE.md name
// them. Free: how the constructor is written, so long as it makes, sets and
// links the same elements in the same order.
class THelpSchema : public TSchema {
public:
    THelpSchema(platform::TWindow* parent, const THelpWindowSettings& settings);

    TELMainForm* HelpForm;
    TELEditMulti* HelpSide;
    TELMemo* HelpMemo;
};

class TClassChildForm_194EE3C : public THelpSchema {
public:
    explicit TClassChildForm_194EE3C(platform::TWindow* parent);
};

class TClassChildForm_19574FC : public THelpSchema {
public:
    explicit TClassChildForm_19574FC(platform::TWindow* parent);
};

TChild<TELEditMulti> BuildAboutWindow(platform::TWindow* parent);
TChild<TELEditMulti> BuildLicenceWindow(platform::TWindow* parent);

}  // namespace elvix
