// The container pair: TELMultiElement holds a child schema, TELEditMulti is
// the child schema's own view of its container.
#pragma once

#include "elements/ChildHolder.h"
#include "elements/Schema.h"
#include "values/Share.h"
#include "values/Trace.h"

#include <vector>

namespace elvix {

class TELMultiElement;

class TELEditMulti : public TElement {
public:
    // One output per WorkN input of the container.
    void SetWorkCount(int n) { onWork_.resize(static_cast<std::size_t>(n > 0 ? n : 0)); }
    TEventLink& OnWork(int n) { return IndexedPoint(onWork_, n, 1, "TELEditMulti::OnWork"); }
    void NamePoints(TPointList& points) const override { points.Add(onWork_, "OnWork", 1); }
    int WorkCount() const { return static_cast<int>(onWork_.size()); }

    TELMultiElement* Container = nullptr;
    TSchema* Owner = nullptr;  // the child schema this side belongs to (the container owns it)

private:
    std::vector<TEventLink> onWork_;
};

class TELMultiElement : public TElement {
public:
    using TFactory = TChildHolder<TELEditMulti>::TFactory;

    explicit TELMultiElement(platform::TWindow* parentWindow = nullptr) : child_(parentWindow) {}

    // Builds the child at once.
    void SetChildFactory(TFactory factory) { child_.Build(std::move(factory), this); }

    // Input WorkN, N = link index + 1: fires the child's OnWorkN with this
    // very record.
    void Work(TData& value, std::uint16_t index) { child_.Work(value, index); }

    TELEditMulti* Child() const { return child_.Side(); }
    TSchema* ChildSchema() const { return child_.Schema(); }

private:
    TChildHolder<TELEditMulti> child_;
};

}  // namespace elvix
