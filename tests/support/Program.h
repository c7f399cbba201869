// The whole program in-process, for the GUI tests: the main schema built as
// the program entry builds it and taken down in the program's order, with
// the helpers that reach its controls as a user would. Also the scope for
// tests that build windows of their own.
#pragma once

#include "elements/ProcessState.h"
#include "app/MainWindow.h"
#include "app/HelpWindows.h"
#include "platform/Application.h"
#include "schemas/Calculation.h"
#include "schemas/windowed/InputGroup.h"

#include "platform/qt/QtWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace elvix::test {

using platform::qt::Widget;

// Windows made in a test are destroyed, and the process-wide dispatch state
// is reset, when the scope ends.
class WindowScope {
public:
    WindowScope() { ResetProcessState(); }
    ~WindowScope() {
        platform::TApplication::Instance()->DestroyWindows();
        ResetProcessState();
    }
    WindowScope(const WindowScope&) = delete;
    WindowScope& operator=(const WindowScope&) = delete;
};

// A small form of its own for an element's GUI test, in a window scope:
// `form` is made and set up (at the given size, when one is given); the
// test puts its element on `form->ClientArea()` (Client()) and starts the form when it
// needs the start.
class SmallForm {
public:
    explicit SmallForm(int width = 0, int height = 0) : form(std::make_unique<TELMainForm>(nullptr)) {
        if (width > 0) form->Width = width;
        if (height > 0) form->Height = height;
        form->Init();
    }
    platform::TWindow* Client() const { return form->ClientArea(); }

    WindowScope scope;  // first: it outlives the form
    std::unique_ptr<TELMainForm> form;
};

class Program {
public:
    // Builds the main schema with dispatch off, as the program does; with
    // `start` it is started too, as the program entry starts it.
    explicit Program(bool start = true) {
        ResetProcessState();
        schema = std::make_unique<TClassMainForm_1934E84>();
        if (start) schema->MainForm->StartProgram();
    }
    ~Program() {
        QApplication::processEvents();
        if (schema) {
            if (DispatchEnabled()) Window()->close();
            platform::TApplication::Instance()->DestroyWindows();
            schema.reset();
        }
        ResetProcessState();
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    QWidget* Window() const { return platform::qt::Widget(schema->MainForm->Window()); }
    template <class T = QWidget>
    T* Find(const QString& name) const {
        auto* w = Window()->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QLineEdit* Box(const QString& name) const { return Find<QLineEdit>(name); }
    THelpSchema* About() const { return static_cast<THelpSchema*>(schema->AboutHost->ChildSchema()); }
    THelpSchema* Licence() const { return static_cast<THelpSchema*>(schema->LicenceHost->ChildSchema()); }
    TClassChildGroupBox_195B4D0* InputGroup() const {
        return static_cast<TClassChildGroupBox_195B4D0*>(schema->InputHost->ChildSchema());
    }

    // A click on the calculation button.
    void Press() const { QTest::mouseClick(Find<QPushButton>(QStringLiteral("CalcButton")), Qt::LeftButton); }
    // Replaces a field's text as the user would: select all, type.
    void Type(const QString& name, const QString& text) const {
        QLineEdit* box = Box(name);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // The five result boxes' texts, in the formulas' order.
    std::vector<QString> Results() const {
        std::vector<QString> out;
        for (const TFormulaRow& row : Formulas) out.push_back(Box(QString::fromLatin1(row.box))->text());
        return out;
    }

    std::unique_ptr<TClassMainForm_1934E84> schema;
};

}  // namespace elvix::test
