// Array and matrix objects behind the handles of Array and Matrix values.
// Only the evaluator's indexed arguments («%1[i]», «%1[i,j]») read them; no
// element of the program makes one, but the formula language has them, so
// they stay with their tests (kept on purpose; see docs/ARCHITECTURE.md).
#pragma once

#include "values/Share.h"

#include <cstdint>

namespace elvix {

class IArrayObject {
public:
    virtual ~IArrayObject() = default;
    // Reads the item at `index` into `result`; false when there is none.
    virtual bool ReadItem(const TData& index, TData& result) = 0;
};

class IMatrixObject {
public:
    virtual ~IMatrixObject() = default;
    // The cell at (i, j); a NULL value when there is none.
    virtual TData ReadCell(std::int32_t i, std::int32_t j) = 0;
};

// Handles are small positive numbers kept in a process-wide table; the
// owner of the object registers it and must unregister it before it dies.
// Handle 0 is never given out.
std::int32_t RegisterArray(IArrayObject* array);
std::int32_t RegisterMatrix(IMatrixObject* matrix);
void UnregisterHandle(std::int32_t handle);

// Readers of a data point that answers an Array (Matrix) value: its object,
// or none when the link is unset, the answer has another kind or the
// handle is not (or no longer) registered.
IArrayObject* ReadArray(const TEventLink& link);
IMatrixObject* ReadMatrix(const TEventLink& link);

}  // namespace elvix
