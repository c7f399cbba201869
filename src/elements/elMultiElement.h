// The container pair: TELMultiElement holds a child schema, TELEditMulti is
// the child schema's own view of its container.
#pragma once

#include "elements/Schema.h"
#include "values/Share.h"

#include <functional>
#include <memory>
#include <vector>

namespace elvix::platform {
class TWindow;  // the parent window the child is built on; opaque to the core
}

namespace elvix {

class TELMultiElement;

class TELEditMulti : public TElement {
public:
    // One output per WorkN input of the container.
    void SetWorkCount(int n) { onWork_.resize(static_cast<std::size_t>(n > 0 ? n : 0)); }
    TEventLink& OnWork(int n) { return IndexedPoint(onWork_, n, 1, "TELEditMulti::OnWork"); }
    int WorkCount() const { return static_cast<int>(onWork_.size()); }

    TELMultiElement* Container = nullptr;
    TSchema* Owner = nullptr;  // the child schema this side belongs to (the container owns it)

private:
    std::vector<TEventLink> onWork_;
};

class TELMultiElement : public TElement {
public:
    using TFactory = std::function<TChild<TELEditMulti>(platform::TWindow* parent)>;

    explicit TELMultiElement(platform::TWindow* parentWindow = nullptr) : parentWindow_(parentWindow) {}
    ~TELMultiElement() override;

    // Builds the child at once.
    void SetChildFactory(TFactory factory);

    // Input WorkN, N = link index + 1: fires the child's OnWorkN with this
    // very record.
    void Work(TData& value, std::uint16_t index);

    TELEditMulti* Child() const { return child_; }
    TSchema* ChildSchema() const { return schema_.get(); }

private:
    void BuildChild();

    platform::TWindow* parentWindow_;
    TFactory factory_;
    std::unique_ptr<TSchema> schema_;
    TELEditMulti* child_ = nullptr;
};

}  // namespace elvix
