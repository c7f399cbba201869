/*
 * Maps small positive handles to array or matrix objects in one process-wide table that grows on
 * demand and reuses freed slots. The readers ask a data point for a value, check that its kind
 * matches, and look up its IntValue here.
 */
#include "values/Handles.h"

#include <vector>

namespace elvix {

namespace {

struct Slot {
    IArrayObject* array = nullptr;
    IMatrixObject* matrix = nullptr;
};

std::vector<Slot>& Table() {
    static std::vector<Slot> table(1);  // slot 0 stays empty: handle 0 is none
    return table;
}

// The first free slot from 1 up is reused: after handle 2 is unregistered, the next registration
// gets 2 again. A slot with both pointers null counts as free, so registering a null object yields
// a handle that the next registration takes over.
std::int32_t Register(Slot slot) {
    auto& table = Table();
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (table[i].array == nullptr && table[i].matrix == nullptr) {
            table[i] = slot;
            return static_cast<std::int32_t>(i);
        }
    }
    table.push_back(slot);
    return static_cast<std::int32_t>(table.size() - 1);
}

const Slot* Find(std::int32_t handle) {
    auto& table = Table();
    // A handle that is zero, negative or past the table gives null. A freed slot is still found
    // but holds two nulls.
    if (handle <= 0 || static_cast<std::size_t>(handle) >= table.size()) return nullptr;
    return &table[static_cast<std::size_t>(handle)];
}

}  // namespace

std::int32_t RegisterArray(IArrayObject* array) { return Register({array, nullptr}); }
std::int32_t RegisterMatrix(IMatrixObject* matrix) { return Register({nullptr, matrix}); }

void UnregisterHandle(std::int32_t handle) {
    auto& table = Table();
    if (handle > 0 && static_cast<std::size_t>(handle) < table.size()) table[static_cast<std::size_t>(handle)] = Slot{};
}

IArrayObject* ReadArray(const TEventLink& link) {
    if (!link.IsSet()) return nullptr;
    TData answer;
    ReadDataPoint(link, answer);
    if (answer.BaseKind() != dkArray) return nullptr;
    // Even when the kind check passes, a handle that was registered as the other kind gives null,
    // because that slot's pointer for this kind is empty.
    const Slot* slot = Find(answer.IntValue);
    return slot != nullptr ? slot->array : nullptr;
}

IMatrixObject* ReadMatrix(const TEventLink& link) {
    if (!link.IsSet()) return nullptr;
    TData answer;
    ReadDataPoint(link, answer);
    if (answer.BaseKind() != dkMatrix) return nullptr;
    const Slot* slot = Find(answer.IntValue);
    return slot != nullptr ? slot->matrix : nullptr;
}

}  // namespace elvix
