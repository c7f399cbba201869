/*
 * Builds the main window's calculation as tab-separated text and saves it as a calculation note,
 * reaching the input and results groups' elements by the names the calculation table gives them.
 * CalculationText walks the inputs in order, puts the grade line after the diameter, then adds
 * each result from its named value. SaveCalculationNote first clicks the calculation button so the
 * boxes are current. It then parses every field and runs the compiled block on those numbers, and
 * it refuses to save unless each result box shows the block's text. Only then does it ask for a
 * path and write. InstallCalculationCopy binds both actions to shortcuts and to the result boxes'
 * context menus.
 */
#include "app/CopyCalculation.h"

#include "app/MainWindow.h"
#include "version/Version.h"
#include "batch/Messages.h"
#include "batch/OutputFile.h"
#include "platform/Application.h"
#include "schemas/Calculation.h"
#include "schemas/CalculationNote.h"
#include "schemas/CompiledBlock.h"
#include "elements/elGlobalVar.h"
#include "elements/windowed/elComboBox.h"
#include "elements/windowed/elEdit.h"
#include "schemas/windowed/ResultsGroup.h"
#include "values/Convert.h"
#include "values/Cp1251.h"
#include "values/MessageBox.h"
#include "values/SaveDialog.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>

namespace elvix {

namespace {

// UTF-8 source text. Each of these goes through Cp before it reaches a window or message box,
// except NoteFilePrefix, which joins the UTF-8 path as it is.
const char* const CopyCaption = "Копировать расчет";
const char* const SaveCaption = "Сохранить расчет…";
const char* const NoteFilePrefix = "Расчет на прочность ";
const char* const NotSaved = "Расчет не сохранен: ";
const char* const NotANumber = "в поле «%1» не число";
const char* const NotTheWindows = "результаты в окне не совпадают с расчетом записки";
const char* const StrengthsTyped = "прочности введены";

// What the input and results groups publish, found by the names the
// calculation table gives them, not by the groups' classes.
TELEdit& Field(const TSchema& inputs, std::size_t input) { return inputs.Element<TELEdit>(Inputs[input].field); }
TELComboBox& GradeList(const TSchema& inputs) { return inputs.Element<TELComboBox>(GradeField); }
// `result` indexes Formulas, in the same order as the results counted by ResultCount.
TELEdit& ResultBox(const TSchema& results, std::size_t result) {
    return results.Element<TELEdit>(Formulas[result].box);
}

// A result as the calculation stored it under its name, in the text its box
// shows (empty for one not calculated).
std::string ResultText(std::size_t result) { return ToText(*NamedValue(ResultName(static_cast<TResult>(result)))); }

// Whether both strength fields hold the grade's values.
bool HoldsGrade(const TSchema& inputs, const TGradeRow& grade) {
    // A field holds a value only when Check accepts its text and the number equals the grade's
    // text read by TextToReal exactly: "245" against "245" holds, "245.5" does not. An overflow
    // while reading the grade counts as not holding.
    auto holds = [](TELEdit& field, const char* value) {
        double shown = 0;
        try {
            return field.Check(shown) && shown == TextToReal(value);
        } catch (const EConvertOverflow&) {
            return false;
        }
    };
    return holds(Field(inputs, Yield), grade.yield) && holds(Field(inputs, Tensile), grade.tensile);
}

// Only trailing spaces go; tabs and leading blanks stay.
std::string TrimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Every point becomes the mark: with ',' the text "1.5" gives "1,5". Text with no point, or empty
// text, comes back unchanged.
std::string Number(std::string text, char decimalMark) {
    std::replace(text.begin(), text.end(), '.', decimalMark);
    return text;
}

// The unit may be empty, but its tab is still written, so every line has three columns.
void Line(std::string& out, const std::string& caption, const std::string& value, const std::string& unit) {
    out += TrimmedRight(caption) + '\t' + value + '\t' + unit + '\n';
}

// Null while the container holds no child schema; every caller returns early then.
const TSchema* InputGroup(const TClassMainForm_1934E84& w) { return w.InputHost->ChildSchema(); }
const TSchema* ResultsGroup(const TClassMainForm_1934E84& w) { return w.ResultsHost->ChildSchema(); }

}  // namespace

// With no input group the result is empty. The results group is not needed, because results come
// from their named values and not from the boxes.
std::string CalculationText(const TClassMainForm_1934E84& mainWindow, char decimalMark) {
    std::string out;
    const TSchema* inputs = InputGroup(mainWindow);
    if (inputs == nullptr) return out;
    for (std::size_t i = 0; i < InputCount; ++i) {
        // The value is the field's text as typed, unchecked; only its points are changed.
        Line(out, Cp(Inputs[i].caption), Number(Field(*inputs, i).Control()->Text(), decimalMark), Cp(Inputs[i].unit));
        // The grade row stands below the diameter in the window. A grade is
        // named only while both strengths are still its own; once either
        // was typed, the strengths are.
        if (i == Diameter) {
            const TELComboBox& grade = GradeList(*inputs);
            // Selected below zero means nothing is picked, and then no grade line is written at
            // all.
            if (const int picked = grade.Selected(); picked >= 0)
                Line(out, Cp(GradeCaption),
                     HoldsGrade(*inputs, Grades[static_cast<std::size_t>(picked)]) ? grade.ItemText(picked)
                                                                                   : Cp(StrengthsTyped),
                     "");
        }
    }
    // A result not calculated gives an empty value, but its line is still written.
    for (std::size_t r = 0; r < ResultCount; ++r)
        Line(out, ResultCaption(static_cast<TResult>(r)), Number(ResultText(r), decimalMark), Cp(Formulas[r].unit));
    return out;
}

namespace {

// The window's title is the box's caption.
void SayNotSaved(const std::string& why) { ShowMessageBox(Cp(NotSaved) + why, Cp(WindowTitle)); }

}  // namespace

void SaveCalculationNote(const TClassMainForm_1934E84& mainWindow) {
    const TSchema* inputs = InputGroup(mainWindow);
    const TSchema* results = ResultsGroup(mainWindow);
    // Both groups are needed: the inputs are parsed from one and the check compares against the
    // other.
    if (inputs == nullptr || results == nullptr) return;
    // A fresh calculation of what the fields show, shown in the window too.
    mainWindow.CalcButton->Click();
    TNoteInputs note;
    for (std::size_t i = 0; i < InputCount; ++i) {
        // The first field that does not parse stops the save. Its caption, trimmed, replaces "%1"
        // in the message.
        if (!TryTextToReal(Field(*inputs, i).Control()->Text(), note.values[i])) {
            std::string why = Cp(NotANumber);
            why.replace(why.find("%1"), 2, TrimmedRight(Cp(Inputs[i].caption)));
            SayNotSaved(why);
            return;
        }
    }
    // No grade is named when nothing is picked. gradeHolds is false once either strength differs
    // from the grade's own.
    if (const int picked = GradeList(*inputs).Selected(); picked >= 0) {
        note.grade = Grades[static_cast<std::size_t>(picked)].name;
        note.gradeHolds = HoldsGrade(*inputs, Grades[static_cast<std::size_t>(picked)]);
    }
    // The note computes its own figures; they are what the window's boxes
    // show, or nothing is saved.
    TCompiledBlock block;
    for (std::size_t i = 0; i < InputCount; ++i) block.SetInput(i, note.values[i]);
    const TBlockResult computed = block.Run();
    for (std::size_t k = 0; k < ResultCount; ++k) {
        const std::string shown = ResultBox(*results, k).Control()->Text();
        // A box whose result the block computed must show exactly RealToText of it; a box beyond
        // the computed count must be empty. With computed 3, boxes 0 to 2 must match and the rest
        // must be blank.
        if (k < computed.computed ? shown != RealToText(computed.values[k]) : !shown.empty()) {
            SayNotSaved(Cp(NotTheWindows));
            return;
        }
    }
    // (UTF-8 paths, joined as text: a narrow path object would read them
    // in the system's code page on Windows.)
#ifdef _WIN32
    const char separator = '\\';
#else
    const char separator = '/';
#endif
    std::string folder = platform::DocumentsFolder();
    // One separator is added unless the folder already ends in one; an empty folder leaves a bare
    // file name.
    if (!folder.empty() && folder.back() != separator) folder += separator;
    const std::string suggested = folder + NoteFilePrefix + NoteFileDate(std::time(nullptr)) + ".rtf";
    // An empty path means the dialog was cancelled.
    const std::string path = AskWhereToSave(suggested);
    if (path.empty()) return;
    const std::string rtf = CalculationNote(note, {NoteDate(std::time(nullptr)), platform::DesktopDecimalMark()});
    try {
        batch::TOutputFile file(path);
        // Cleared so that ErrorText reports what the write set, not an older error.
        errno = 0;
        if (std::fwrite(rtf.data(), 1, rtf.size(), file.Stream()) != rtf.size())
            throw batch::TIoError{batch::Fmt(batch::Tr("cannot write %1: %2"), {path, batch::ErrorText(errno)})};
        // Reached only after every byte was written.
        file.Commit();
    } catch (const batch::TIoError& e) {
        // Catches errors from opening, writing or committing. Other exceptions are not caught
        // here.
        SayNotSaved(Cp(e.message));
    }
}

void InstallCalculationCopy(const TClassMainForm_1934E84& mainWindow) {
    // The lambdas keep only this pointer, so the schema must outlive the shortcuts and menu items.
    const TClassMainForm_1934E84* window = &mainWindow;
    auto copy = [window] { platform::SetClipboardText(CalculationText(*window, platform::DesktopDecimalMark())); };
    auto save = [window] { SaveCalculationNote(*window); };
    platform::AddShortcut(mainWindow.MainForm->Window(), 'C', true, copy);
    platform::AddShortcut(mainWindow.MainForm->Window(), 'S', false, save);
    const TSchema* results = ResultsGroup(mainWindow);
    // The shortcuts are already installed; without a results group there are only no context-menu
    // items.
    if (results == nullptr) return;
    for (std::size_t r = 0; r < ResultCount; ++r) {
        platform::TWindow* box = ResultBox(*results, r).Control();
        platform::AddContextMenuItem(box, Cp(CopyCaption), "CopyCalculation", copy);
        platform::AddContextMenuItem(box, Cp(SaveCaption), "SaveCalculation", save);
    }
}

}  // namespace elvix
