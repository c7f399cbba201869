#include "elements/elMultiElementEx.h"

#include <algorithm>

namespace elvix {

void TELEditMultiEx::Data(TData& value, std::uint16_t index) {
    const int n = index + 1;
    if (Container == nullptr || n > Container->DataTotal() || !Container->DataLink(n).IsSet()) {
        value.Kind = dkBreak;
        return;
    }
    ReadDataPoint(Container->DataLink(n), value);
}

TELMultiElementEx::~TELMultiElementEx() {
    current_ = nullptr;
    for (TSchema* child : children_) delete child;
    children_.clear();
}

TELEditMultiEx* TELMultiElementEx::Build() {
    if (!factory_) return nullptr;
    return BuildChildSchema([this] {
        TELEditMultiEx* side = factory_(parentWindow_);
        if (side != nullptr) side->Container = this;
        return side;
    });
}

void TELMultiElementEx::ChildFactory(TFactory factory) {
    factory_ = std::move(factory);
    if (!ChildPerCall && current_ == nullptr) {
        current_ = Build();
        if (current_ != nullptr) children_.push_back(current_->Owner);
    }
}

void TELMultiElementEx::Work(TData& value, std::uint16_t index) {
    const int n = index + 1;
    if (current_ != nullptr) {
        if (n <= current_->WorkTotal()) FireEvent(current_->OnWork(n), value);
        return;
    }
    if (!ChildPerCall) return;
    // A child for this one call.
    TELEditMultiEx* side = Build();
    if (side == nullptr) return;
    TSchema* owner = side->Owner;
    children_.push_back(owner);
    if (n <= side->WorkTotal()) FireEvent(side->OnWork(n), value);
    children_.erase(std::remove(children_.begin(), children_.end(), owner), children_.end());
    delete owner;
}

}  // namespace elvix
