/*
 * Builds the thin grey strip that the input group's SeparatorHost creates between the diameter row
 * and the strength rows, with an unlinked PanelSide as the child's handle.
 */
#include "schemas/windowed/Separator.h"

#include "schemas/windowed/Build.h"

namespace elvix {

TClassChildPanel_195BF3C::TClassChildPanel_195BF3C(platform::TWindow* parent) : TSchema("Separator") {
    Separator = Make<TELPanel>("Separator", parent);
    build::Place(*Separator, {10, 119, 355, 5});
    Separator->Color = clBtnFace;
    Separator->Cursor = crDefault;
    Separator->BorderWidth = 1;
    Separator->Init();
    Separator->Control()->SetName("Separator");

    PanelSide = Make<TELEditMulti>("PanelSide");
    PanelSide->Owner = this;
}

TChild<TELEditMulti> BuildSeparator(platform::TWindow* parent) {
    return MakeChild<TClassChildPanel_195BF3C>(parent, &TClassChildPanel_195BF3C::PanelSide);
}

}  // namespace elvix
