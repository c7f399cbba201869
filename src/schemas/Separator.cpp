/*
 * Builds the input group's separator strip: a single panel at 10,119, 355 wide and 5 high, with
 * only a raised inner bevel, named Separator, plus a PanelSide owned by this schema.
 */
#include "schemas/Separator.h"

#include "schemas/Build.h"

namespace elvix {

TClassChildPanel_195BF3C::TClassChildPanel_195BF3C(QWidget* parent) {
    Separator = Make<TELPanel>(parent);
    build::Place(*Separator, {10, 119, 355, 5});
    Separator->Color = clBtnFace;
    Separator->Enabled = true;
    Separator->Cursor = crDefault;
    Separator->MouseCapture = false;
    Separator->Caption = "";
    Separator->BorderStyle = 0;
    Separator->BorderWidth = 1;
    Separator->OuterBevel = TBevel::None;
    Separator->InnerBevel = TBevel::Raised;
    Separator->BevelWidth = 1;
    Separator->Alignment = TAlignment::Left;
    Separator->Init();
    Separator->Control()->setObjectName(QStringLiteral("Separator"));

    // PanelSide has no links; it only gives the container a side whose Owner is this schema.
    PanelSide = Make<TELEditMulti>();
    PanelSide->Owner = this;
}

TChild<TELEditMulti> BuildSeparator(QWidget* parent) {
    return MakeChild<TClassChildPanel_195BF3C>(parent, &TClassChildPanel_195BF3C::PanelSide);
}

}  // namespace elvix
