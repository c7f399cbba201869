// The container pair with data points: TELMultiElementEx holds child
// schemas, TELEditMultiEx is a child's inner face, whose data points read
// what the outer schema wired to the container's.
#pragma once

#include "elements/Schema.h"
#include "values/Share.h"

#include <functional>
#include <memory>
#include <vector>

namespace elvix::platform {
class TWindow;
}

namespace elvix {

class TELMultiElementEx;

class TELEditMultiEx : public TElement {
public:
    void SetWorkCount(int n) { onWork_.resize(static_cast<std::size_t>(n > 0 ? n : 0)); }
    int WorkCount() const { return static_cast<int>(onWork_.size()); }
    TEventLink& OnWork(int n) { return IndexedPoint(onWork_, n, 1, "TELEditMultiEx::OnWork"); }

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
    using TFactory = std::function<TChild<TELEditMultiEx>(platform::TWindow* parent)>;

    explicit TELMultiElementEx(platform::TWindow* parentWindow = nullptr) : parentWindow_(parentWindow) {}
    ~TELMultiElementEx() override;

    void SetDataCount(int n) { data_.resize(static_cast<std::size_t>(n > 0 ? n : 0)); }
    int DataCount() const { return static_cast<int>(data_.size()); }
    // The outer schema wires DataN here.
    TEventLink& DataLink(int n) { return IndexedPoint(data_, n, 1, "TELMultiElementEx::DataLink"); }

    // Builds the child at once.
    void SetChildFactory(TFactory factory);

    // Input WorkN (link index N-1): the same record goes on to the child's
    // OnWorkN.
    void Work(TData& value, std::uint16_t index);

    TELEditMultiEx* Child() const { return current_; }
    TSchema* ChildSchema() const { return schema_.get(); }

private:
    platform::TWindow* parentWindow_;
    TFactory factory_;
    std::unique_ptr<TSchema> schema_;
    TELEditMultiEx* current_ = nullptr;
    std::vector<TEventLink> data_;
};

}  // namespace elvix
