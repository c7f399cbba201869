#include "elements/windowed/elMainForm.h"

#include "platform/Application.h"

#include <algorithm>
#include <vector>

namespace elvix {

namespace {

// Every form alive, so that a closing form finds the forms it owns.
std::vector<TELMainForm*>& Forms() {
    static std::vector<TELMainForm*> forms;
    return forms;
}

// The form a window is, or whose client area it is.
platform::TForm* FormOf(platform::TWindow* window) {
    if (auto* form = dynamic_cast<platform::TForm*>(window)) return form;
    for (TELMainForm* f : Forms())
        if (f->ClientArea() == window) return f->Window();
    return nullptr;
}

}  // namespace

TELMainForm::TELMainForm(platform::TWindow* owner) : TELWin(nullptr), owner_(FormOf(owner)) {
    auto form = platform::MakeForm(owner_, this);
    form_ = form.get();
    control_ = std::move(form);
    auto* app = platform::TApplication::Instance();
    if (app != nullptr && app->MainWindow() == nullptr) app->SetMainWindow(form_);
    form_->SetFont(FormFont());
    Forms().push_back(this);
    AddStartupHandler(&TELMainForm::Start, this);
}

TELMainForm::~TELMainForm() {
    auto& forms = Forms();
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

bool TELMainForm::IsMainForm() const {
    auto* app = platform::TApplication::Instance();
    return app != nullptr && app->MainWindow() == form_;
}

void TELMainForm::ApplyColor() {
    // The client area carries the form's colour; its controls take it as
    // their default.
    form_->SetColors(Color, TextFont.TextColor);
    form_->Client()->childColor = Color;
}

void TELMainForm::Init() {
    const bool visible = Visible;
    Visible = false;
    TELWin::Init();
    Visible = visible;
    form_->SetText(Caption);
    form_->SetIcon(WindowIcon);
    if (IsMainForm()) platform::TApplication::Instance()->SetTaskbarEntry(Caption, WindowIcon);
    form_->SetWantedGeometry({Left, Top, Width, Height}, BorderStyle != TBorderStyle::Sizeable);
}

void TELMainForm::Start(TElement* self) {
    auto* form = static_cast<TELMainForm*>(self);
    TData v;
    SetInteger(v, form->Visible ? 1 : 0);
    form->SetVisible(v, 0);
}

void TELMainForm::StartProgram() {
    if (auto* app = platform::TApplication::Instance()) app->SetVisible(Visible);
    EnableDispatch();
    RunStartupHandlers();
}

void TELMainForm::SetVisible(TData& value, std::uint16_t) {
    Visible = IsNonZero(value);
    if (Visible) form_->Show();
    else form_->Hide();
}

void TELMainForm::ForceClose() { HandleClose(); }

bool TELMainForm::HandleClose() {
    if (closing_) return true;
    // Owned forms get a forced close first: they are hidden.
    const std::vector<TELMainForm*> forms = Forms();
    for (TELMainForm* owned : forms)
        if (owned->owner_ == form_) owned->ForceClose();
    if (IsMainForm()) {
        closing_ = true;
        DisableDispatch();
        if (auto* app = platform::TApplication::Instance()) app->EndLoop();
        form_->Hide();
        return true;
    }
    // Any other form is hidden and kept with its contents.
    Visible = false;
    form_->Hide();
    return false;
}

}  // namespace elvix
