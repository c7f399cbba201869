/*
 * Builds the two help windows from one schema. THelpSchema makes a hidden sizeable form owned by
 * the parent, a memo that fills its client area with a text resource, and a multi-element. That
 * element's work input is linked to the form's SetVisible. The two subclasses differ only in their
 * settings and in the names given to the form and the memo. The Build functions hand each schema
 * to its container as a child, exposing HelpSide.
 */
#include "app/HelpWindows.h"

#include "platform/Application.h"
#include "values/Cp1251.h"

namespace elvix {

THelpSchema::THelpSchema(platform::TWindow* parent, const THelpWindowSettings& s) : TSchema(s.role) {
    // A top-level window owned by the main window.
    HelpForm = Make<TELMainForm>("HelpForm", parent);
    HelpForm->Left = 35;
    HelpForm->Top = 105;
    HelpForm->Width = s.width;
    HelpForm->Height = s.height;
    HelpForm->Caption = Cp("Помощь");
    HelpForm->BorderStyle = TELMainForm::TBorderStyle::Sizeable;
    HelpForm->Color = clBtnFace;
    HelpForm->TextFont = FormFont();
    HelpForm->WindowIcon = "HELPICON";  // not among the resources: the main window's icon
    HelpForm->Visible = false;
    HelpForm->Cursor = crDefault;
    HelpForm->Init();

    HelpSide = Make<TELEditMulti>("HelpSide");
    // Its one work input is the one wired at the end of the constructor.
    HelpSide->SetWorkCount(1);

    // The memo is parented to the client area, which exists only after the form's Init.
    HelpMemo = Make<TELMemo>("HelpMemo", HelpForm->ClientArea());
    HelpMemo->Left = 0;
    HelpMemo->Top = 0;
    HelpMemo->Width = s.memoWidth;
    HelpMemo->Height = s.memoHeight;
    HelpMemo->FillsClient = true;
    HelpMemo->Color = 0xF0FBFF;
    HelpMemo->EdgeStyle = 1;
    HelpMemo->TextFont = FormFont(0x800000);
    HelpMemo->Cursor = 19;
    HelpMemo->VerticalScrollBar = s.verticalScrollBar;
    HelpMemo->Visible = true;
    // Read from the resource named by the settings: "Str1" or "Str2".
    HelpMemo->InitialText = platform::LoadText(s.text);
    HelpMemo->Init();

    HelpSide->OnWork(1) = MakeLink<&TELMainForm::SetVisible>(4, HelpForm);
    HelpSide->Owner = this;
}

TClassChildForm_194EE3C::TClassChildForm_194EE3C(platform::TWindow* parent)
    : THelpSchema(parent, {436, 343, 428, 309, false, "Str1", "About"}) {
    HelpForm->Window()->SetName("AboutForm");
    HelpMemo->Control()->SetName("AboutText");
}

TClassChildForm_19574FC::TClassChildForm_19574FC(platform::TWindow* parent)
    : THelpSchema(parent, {502, 382, 494, 348, true, "Str2", "Licence"}) {
    HelpForm->Window()->SetName("LicenceForm");
    HelpMemo->Control()->SetName("LicenceText");
}

// The container reaches the child through its HelpSide element.
TChild<TELEditMulti> BuildAboutWindow(platform::TWindow* parent) {
    return MakeChild<TClassChildForm_194EE3C>(parent, &TClassChildForm_194EE3C::HelpSide);
}
TChild<TELEditMulti> BuildLicenceWindow(platform::TWindow* parent) {
    return MakeChild<TClassChildForm_19574FC>(parent, &TClassChildForm_19574FC::HelpSide);
}

}  // namespace elvix
