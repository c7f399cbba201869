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
    child_ = BuildChildSchema([this] {
        TELEditMulti* side = factory_(parentWindow_);
        if (side != nullptr) side->Container = this;
        return side;
    });
}

void TELMultiElement::Work(TData& value, std::uint16_t index) {
    BuildChild();
    if (child_ == nullptr) return;
    const int n = index + 1;
    if (n <= child_->WorkTotal()) FireEvent(child_->OnWork(n), value);
}

}  // namespace elvix
