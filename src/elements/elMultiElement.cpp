#include "elements/elMultiElement.h"

namespace elvix {

TELMultiElement::~TELMultiElement() {
    if (child_ != nullptr) {
        TSchema* owner = child_->Owner;
        child_ = nullptr;
        delete owner;
    }
}

void TELMultiElement::ChildFactory(TFactory factory) {
    factory_ = std::move(factory);
    if (!CreateOnDemand) BuildChild();
}

void TELMultiElement::BuildChild() {
    if (child_ != nullptr || !factory_) return;
    const bool started = SchemaStarted;
    SchemaStarted = false;
    child_ = factory_(parentWindow_);
    if (child_ != nullptr) child_->Container = this;
    // A child built after the start runs its forms' start handlers now.
    if (started) RunStartupHandlers();
}

void TELMultiElement::Work(TData& value, std::uint16_t index) {
    BuildChild();
    if (child_ == nullptr) return;
    const int n = index + 1;
    if (n <= child_->WorkTotal()) FireEvent(child_->OnWork(n), value);
}

}  // namespace elvix
