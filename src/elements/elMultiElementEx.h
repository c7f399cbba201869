// The container pair with data points: TELMultiElementEx holds child
// schemas, TELEditMultiEx is a child's inner face, whose data points read
// what the outer schema wired to the container's.
#pragma once

#include "elements/ChildHolder.h"
#include "elements/Schema.h"
#include "values/Share.h"
#include "values/Trace.h"

#include <vector>

namespace elvix {

class TELMultiElementEx;

class TELEditMultiEx : public TElement {
public:
    void SetWorkCount(int n) { onWork_.resize(static_cast<std::size_t>(n > 0 ? n : 0)); }
    int WorkCount() const { return static_cast<int>(onWork_.size()); }
    TEventLink& OnWork(int n) { return IndexedPoint(onWork_, n, 1, "TELEditMultiEx::OnWork"); }
    void NamePoints(TPointList& points) const override { points.Add(onWork_, "OnWork", 1); }

    // Data point DataN (link index N-1): reads the container's DataN link
    // into the same record, or answers Break when that is unwired.
    void Data(TData& value, std::uint16_t index);

    TELMultiElementEx* Container = nullptr;
    TSchema* Owner = nullptr;

private:
    std::vector<TEventLink> onWork_;
};

class TELMultiElementEx : public TElement {
public:
    using TFactory = TChildHolder<TELEditMultiEx>::TFactory;

    explicit TELMultiElementEx(platform::TWindow* parentWindow = nullptr) : child_(parentWindow) {}

    void SetDataCount(int n) { data_.resize(static_cast<std::size_t>(n > 0 ? n : 0)); }
    int DataCount() const { return static_cast<int>(data_.size()); }
    // The outer schema wires DataN here.
    TEventLink& DataLink(int n) { return IndexedPoint(data_, n, 1, "TELMultiElementEx::DataLink"); }
    void NamePoints(TPointList& points) const override { points.Add(data_, "DataLink", 1); }

    // Builds the child at once.
    void SetChildFactory(TFactory factory) { child_.Build(std::move(factory), this); }

    // Input WorkN (link index N-1): the same record goes on to the child's
    // OnWorkN.
    void Work(TData& value, std::uint16_t index) { child_.Work(value, index); }

    TELEditMultiEx* Child() const { return child_.Side(); }
    TSchema* ChildSchema() const { return child_.Schema(); }

private:
    std::vector<TEventLink> data_;
    TChildHolder<TELEditMultiEx> child_;
};

}  // namespace elvix
