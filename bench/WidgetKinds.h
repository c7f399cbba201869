// The widgets a window holds, by kind ("windows" for the windows among
// them), not counting the parts that standard widgets make for themselves:
// a scroll area's own parts and a combo box's list come with the widget,
// what a scroll area shows is counted. Shared by bench/widgetcount, which
// counts the program, and bench/barewindow, which is built to match it.
#pragma once

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QScrollArea>
#include <QWidget>

#include <cstdio>
#include <map>
#include <string>

namespace bench {

struct WidgetKinds {
    int windows = 0;
    std::map<std::string, int> kinds;

    void Count(QWidget* w) {
        if (w->isWindow()) ++windows;
        else ++kinds[w->metaObject()->className()];
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            if (area->widget() != nullptr) Count(area->widget());
            return;
        }
        if (qobject_cast<QComboBox*>(w) != nullptr || qobject_cast<QAbstractScrollArea*>(w) != nullptr) return;
        for (QObject* child : w->children())
            if (child->isWidgetType()) Count(static_cast<QWidget*>(child));
    }
    // "windows=3 QLabel=26 …"
    void Print() const {
        std::printf("windows=%d", windows);
        for (const auto& [kind, n] : kinds) std::printf(" %s=%d", kind.c_str(), n);
        std::printf("\n");
    }
};

}  // namespace bench
