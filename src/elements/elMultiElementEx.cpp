#include "elements/elMultiElementEx.h"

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
    current_ = nullptr;  // nothing reaches the child while it goes
    schema_.reset();
}

void TELMultiElementEx::SetChildFactory(TFactory factory) {
    factory_ = std::move(factory);
    if (current_ != nullptr || !factory_) return;
    TChild<TELEditMultiEx> child = BuildChildSchema([this] { return factory_(parentWindow_); });
    if (child.side == nullptr) return;
    child.side->Container = this;
    schema_ = std::move(child.schema);
    current_ = child.side;
}

void TELMultiElementEx::Work(TData& value, std::uint16_t index) {
    const int n = index + 1;
    if (current_ != nullptr && n <= current_->WorkCount()) FireEvent(current_->OnWork(n), value);
}

}  // namespace elvix
