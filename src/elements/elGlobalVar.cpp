#include "elements/elGlobalVar.h"

#include <map>
#include <memory>

namespace elvix {

namespace {

std::string Fold(const std::string& name) {
    std::string key = name;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

// Nodes of a map keep their address, and the values are never removed.
std::map<std::string, std::unique_ptr<TData>>& NamedValues() {
    static std::map<std::string, std::unique_ptr<TData>> table;
    return table;
}

}  // namespace

TData* NamedValue(const std::string& name) {
    auto& slot = NamedValues()[Fold(name)];
    if (!slot) slot = std::make_unique<TData>();
    return slot.get();
}

void ResetNamedValues() {
    for (auto& [name, value] : NamedValues()) *value = TData();
}

void TELGlobalVar::SetName(const std::string& name) { shared_ = name.empty() ? nullptr : NamedValue(name); }

void TELGlobalVar::Set(TData& value, std::uint16_t) {
    if (shared_ == nullptr) return;
    *shared_ = value;
    // The stored value stands alone: no forwarding, no chain.
    shared_->Kind &= static_cast<std::uint8_t>(~ForwardFlag);
    shared_->ForwardLink = nullptr;
    shared_->Next = nullptr;
}

void TELGlobalVar::Value(TData& value, std::uint16_t) {
    if (shared_ == nullptr) {
        SetNull(value);
        return;
    }
    value = *shared_;
}

}  // namespace elvix
