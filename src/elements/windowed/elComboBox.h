// Combo box: a list shown as a drop-down.
#pragma once

#include "elements/windowed/WinList.h"

class QComboBox;

namespace elvix {

class TELComboBox : public TELWinList {
public:
    using TELWinList::TELWinList;

    // Data point (link index 3): the selected index, -1 for none.
    void CurrentIndex(TData& value, std::uint16_t index);

    void Init() override;

    int Count() const override;
    int Selected() const override;
    std::string ItemText(int i) const override;

    QComboBox* Combo() const;

protected:
    QWidget* CreateControl(QWidget* parent) override;
    void SetSelected(int i) override;

private:
    bool quiet_ = false;  // selections made by the program notify nobody
};

}  // namespace elvix
