// Base of the generated schema classes: owns its elements and destroys them
// in the reverse of their creation order.
#pragma once

#include "values/Share.h"

#include <memory>
#include <utility>
#include <vector>

namespace elvix {

class TSchema {
public:
    TSchema() = default;
    virtual ~TSchema() {
        while (!elements_.empty()) elements_.pop_back();
    }
    TSchema(const TSchema&) = delete;
    TSchema& operator=(const TSchema&) = delete;

    std::size_t ElementCount() const { return elements_.size(); }

protected:
    // Takes ownership of a newly created element and hands back its
    // pointer for the schema's field.
    template <class T>
    T* Own(T* element) {
        elements_.emplace_back(element);
        return element;
    }
    template <class T, class... Args>
    T* Make(Args&&... args) {
        return Own(new T(std::forward<Args>(args)...));
    }

private:
    std::vector<std::unique_ptr<TElement>> elements_;
};

// Builds a container's child schema: SchemaStarted is off while it is built,
// so its forms queue their start handlers, and a child built after the start
// runs them at once (which sets the flag again). Returns what `build` does.
template <class Build>
auto BuildChildSchema(Build&& build) {
    const bool started = SchemaStarted;
    SchemaStarted = false;
    auto side = build();
    if (started) RunStartupHandlers();
    return side;
}

}  // namespace elvix
