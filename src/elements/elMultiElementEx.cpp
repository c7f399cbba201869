#include "elements/elMultiElementEx.h"

#include <algorithm>

namespace elvix {

void TELEditMultiEx::Data(TData& value, std::uint16_t index) {
    const int n = index + 1;
    if (Container == nullptr || n > Container->DataCount() || !Container->DataLink(n).IsSet()) {
        value.Kind = dkBreak;
        return;
    }
    ReadDataPoint(Container->DataLink(n), value);
}

TELMultiElementEx::~TELMultiElementEx() {
    current_ = nullptr;  // nothing reaches a child while it goes
    children_.clear();
}

TELEditMultiEx* TELMultiElementEx::Build() {
    if (!factory_) return nullptr;
    TChild<TELEditMultiEx> child = BuildChildSchema([this] { return factory_(parentWindow_); });
    if (child.side == nullptr) return nullptr;
    child.side->Container = this;
    children_.push_back(std::move(child.schema));
    return child.side;
}

void TELMultiElementEx::SetChildFactory(TFactory factory) {
    factory_ = std::move(factory);
    if (!ChildPerCall && current_ == nullptr) {
        current_ = Build();
    }
}

void TELMultiElementEx::Work(TData& value, std::uint16_t index) {
    const int n = index + 1;
    if (current_ != nullptr) {
        if (n <= current_->WorkCount()) FireEvent(current_->OnWork(n), value);
        return;
    }
    if (!ChildPerCall) return;
    // A child for this one call.
    TELEditMultiEx* side = Build();
    if (side == nullptr) return;
    TSchema* owner = side->Owner;
    if (n <= side->WorkCount()) FireEvent(side->OnWork(n), value);
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [owner](const std::unique_ptr<TSchema>& c) { return c.get() == owner; }),
                    children_.end());
}

}  // namespace elvix
