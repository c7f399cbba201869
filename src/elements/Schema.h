// The schema base: a schema owns its elements and destroys them in the
// reverse of their creation order; a container owns the child schema it
// builds. It lives with the elements so that the containers can hold child
// schemas without reaching up into the schemas' folder.
#pragma once

#include "values/Share.h"
#include "values/Trace.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace elvix {

class TSchema {
public:
    // `role` names the schema in the press trace ("Input", "Formula"); a
    // text that lives as long as the program.
    explicit TSchema(const char* role) : role_(role) {}
    virtual ~TSchema() {
        while (!elements_.empty()) {
            ForgetElement(elements_.back().get());
            elements_.pop_back();
        }
    }
    TSchema(const TSchema&) = delete;
    TSchema& operator=(const TSchema&) = delete;

    std::size_t ElementCount() const { return elements_.size(); }

    // The element made under `name`, of kind T: how code outside a schema
    // reaches what the schema publishes by name (a field, a result box)
    // without knowing the schema's class. A missing name or another kind is
    // a wiring fault and throws std::logic_error.
    template <class T>
    T& Element(const char* name) const {
        for (const auto& element : elements_) {
            const char* made = ElementName(element.get());
            if (made == nullptr || std::strcmp(made, name) != 0) continue;
            if (auto* found = dynamic_cast<T*>(element.get())) return *found;
            throw std::logic_error(std::string("wiring fault: ") + role_ + "." + name + " is of another kind");
        }
        throw std::logic_error(std::string("wiring fault: ") + role_ + " has no element " + name);
    }

protected:
    // Makes an element, keeps it, and hands back its pointer for the
    // schema's member; `name` is the member's name, as the trace shows it.
    template <class T, class... Args>
    T* Make(const char* name, Args&&... args) {
        auto element = std::make_unique<T>(std::forward<Args>(args)...);
        T* made = element.get();
        elements_.push_back(std::move(element));
        NameElement(made, role_, name);
        return made;
    }

private:
    const char* role_;
    std::vector<std::unique_ptr<TElement>> elements_;
};

// What a container's factory hands over: the child schema, which the
// container then owns, and the child's side of the container pair.
template <class Side>
struct TChild {
    std::unique_ptr<TSchema> schema;
    Side* side = nullptr;
};

// Makes a child schema of type S on `parent` and hands it over with its side
// member (S::*side), which the schema's constructor made and marked as its own.
template <class S, class Base, class Side, class Parent>
TChild<Side> MakeChild(Parent* parent, Side* Base::*side) {
    auto schema = std::make_unique<S>(parent);
    Side* face = schema.get()->*side;
    return {std::move(schema), face};
}

// Builds a container's child schema: SchemaStarted is off while it is built,
// so its forms queue their start handlers, and a child built after the start
// runs them at once (which sets the flag again). Returns what `build` does.
template <class Build>
auto BuildChildSchema(Build&& build) {
    const bool started = SchemaStarted;
    SchemaStarted = false;
    auto child = build();
    if (started) RunStartupHandlers();
    return child;
}

}  // namespace elvix
