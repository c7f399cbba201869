#include "app/CopyCalculation.h"

#include "platform/QtText.h"
#include "schemas/Calculation.h"
#include "schemas/windowed/ResultsGroup.h"
#include "values/Cp1251.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QShortcut>

#include <algorithm>

namespace elvix {

namespace {

const char* const CopyCaption = "Копировать расчет";

std::string TrimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string Number(const QWidget* window, const char* box, char decimalMark) {
    const auto* edit = window->findChild<const QLineEdit*>(QString::fromLatin1(box));
    std::string text = edit != nullptr ? platform::FromQString(edit->text()) : std::string();
    std::replace(text.begin(), text.end(), '.', decimalMark);
    return text;
}

void Line(std::string& out, const std::string& caption, const std::string& value, const std::string& unit) {
    out += TrimmedRight(caption) + '\t' + value + '\t' + unit + '\n';
}

void CopyToClipboard(const QWidget* window) {
    const QString mark = QLocale::system().decimalPoint();
    const char decimalMark = mark == QStringLiteral(",") ? ',' : '.';
    QApplication::clipboard()->setText(platform::ToQString(CalculationText(window, decimalMark)));
}

}  // namespace

std::string CalculationText(const QWidget* window, char decimalMark) {
    std::string out;
    for (std::size_t i = 0; i < InputCount; ++i) {
        Line(out, Cp(Inputs[i].caption), Number(window, Inputs[i].field, decimalMark), Cp(Inputs[i].unit));
        // The grade row stands below the diameter in the window.
        if (i == Diameter) {
            const auto* grade = window->findChild<const QComboBox*>(QStringLiteral("GradeSelector"));
            if (grade != nullptr && grade->currentIndex() >= 0)
                Line(out, Cp(GradeCaption), platform::FromQString(grade->currentText()), "");
        }
    }
    for (std::size_t r = 0; r < ResultCount; ++r)
        Line(out, ResultCaption(static_cast<TResult>(r)), Number(window, Formulas[r].box, decimalMark),
             Cp(Formulas[r].unit));
    return out;
}

void InstallCalculationCopy(QWidget* window) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, [window] { CopyToClipboard(window); });
    for (const TFormulaRow& row : Formulas) {
        auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(row.box));
        if (edit == nullptr) continue;
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(edit, &QWidget::customContextMenuRequested, edit, [window, edit](const QPoint& at) {
            QMenu* menu = edit->createStandardContextMenu();
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->addSeparator();
            QAction* copy = menu->addAction(QString::fromUtf8(CopyCaption));
            copy->setObjectName(QStringLiteral("CopyCalculation"));
            QObject::connect(copy, &QAction::triggered, window, [window] { CopyToClipboard(window); });
            menu->popup(edit->mapToGlobal(at));
        });
    }
}

}  // namespace elvix
