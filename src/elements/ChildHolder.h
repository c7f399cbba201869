// What the two container kinds (TELMultiElement, TELMultiElementEx) share:
// the child schema they hold, made once by a factory on the container's
// window, and the side through which its WorkN inputs reach the child.
#pragma once

#include "elements/Schema.h"
#include "values/Share.h"

#include <functional>
#include <memory>

namespace elvix::platform {
class TWindow;  // the parent window the child is built on; opaque to the core
}

namespace elvix {

template <class TSide>
class TChildHolder {
public:
    using TFactory = std::function<TChild<TSide>(platform::TWindow* parent)>;

    explicit TChildHolder(platform::TWindow* parentWindow) : parentWindow_(parentWindow) {}
    ~TChildHolder() {
        side_ = nullptr;  // nothing reaches the child while it goes
        schema_.reset();
    }
    TChildHolder(const TChildHolder&) = delete;
    TChildHolder& operator=(const TChildHolder&) = delete;

    // Builds the child at once (once only), its side knowing `container`.
    template <class TContainer>
    void Build(TFactory factory, TContainer* container) {
        factory_ = std::move(factory);
        if (side_ != nullptr || !factory_) return;
        TChild<TSide> child = BuildChildSchema([this] { return factory_(parentWindow_); });
        if (child.side == nullptr) return;
        child.side->Container = container;
        schema_ = std::move(child.schema);
        side_ = child.side;
    }

    // Input WorkN, N = link index + 1: the same record goes on to the
    // side's OnWorkN.
    void Work(TData& value, std::uint16_t index) {
        const int n = index + 1;
        if (side_ != nullptr && n <= side_->WorkCount()) FireEvent(side_->OnWork(n), value);
    }

    TSide* Side() const { return side_; }
    TSchema* Schema() const { return schema_.get(); }

private:
    platform::TWindow* parentWindow_;
    TFactory factory_;
    std::unique_ptr<TSchema> schema_;
    TSide* side_ = nullptr;
};

}  // namespace elvix
