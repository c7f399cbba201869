// New figures for every press of the press benchmarks: the yield and the
// material coefficient alternate between two settings, which changes all
// five results (the pressure alone changes only the thickness), so that the
// five result boxes repaint after each press.
#pragma once

#include "schemas/Calculation.h"

#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace bench {

class NewFigures {
public:
    explicit NewFigures(QWidget* window)
        : window_(window),
          yield_(window->findChild<QLineEdit*>(QStringLiteral("BoxYield"))),
          material_(window->findChild<QLineEdit*>(QStringLiteral("BoxMaterial"))) {}

    // The other setting of the two fields.
    void Change() {
        odd_ = !odd_;
        yield_->setText(odd_ ? QStringLiteral("216") : QStringLiteral("206"));
        material_->setText(odd_ ? QStringLiteral("1.2") : QStringLiteral("1.15"));
    }

    // Whether two presses, each after a change, leave every result box with
    // another figure: then so does every press of the loop.
    bool ChangeAllFive(const std::function<void()>& press) {
        Change();
        press();
        const QStringList before = Results();
        Change();
        press();
        const QStringList after = Results();
        for (int i = 0; i < before.size(); ++i)
            if (before[i] == after[i]) return false;
        return true;
    }

private:
    QStringList Results() const {
        QStringList shown;
        for (const elvix::TFormulaRow& row : elvix::Formulas)
            shown << window_->findChild<QLineEdit*>(QString::fromLatin1(row.box))->text();
        return shown;
    }

    QWidget* window_;
    QLineEdit* yield_;
    QLineEdit* material_;
    bool odd_ = false;
};

}  // namespace bench
