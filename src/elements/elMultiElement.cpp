#include "elements/elMultiElement.h"

namespace elvix {

// The child pointer is cleared before the schema is released.
TELMultiElement::~TELMultiElement() {
    child_ = nullptr;  // nothing reaches the child while it goes
    schema_.reset();
}

void TELMultiElement::SetChildFactory(TFactory factory) {
    factory_ = std::move(factory);
    BuildChild();
}

void TELMultiElement::BuildChild() {
    // Builds at most once, and only with a factory; a factory yielding no side leaves the element
    // without a child.
    if (child_ != nullptr || !factory_) return;
    TChild<TELEditMulti> child = BuildChildSchema([this] { return factory_(parentWindow_); });
    if (child.side == nullptr) return;
    child.side->Container = this;
    schema_ = std::move(child.schema);
    child_ = child.side;
}

void TELMultiElement::Work(TData& value, std::uint16_t index) {
    if (child_ == nullptr) return;
    // Link index 0 is Work1: an index beyond WorkCount fires nothing.
    const int n = index + 1;
    if (n <= child_->WorkCount()) FireEvent(child_->OnWork(n), value);
}

}  // namespace elvix
