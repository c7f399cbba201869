// Copying the whole calculation: every input and result with its caption
// and unit, as lines that paste into a spreadsheet as a table.
#pragma once

#include <string>

namespace elvix {

class TClassMainForm_1934E84;

// The calculation that the main window shows: for each input (in the
// window's order, the grade if one is picked) and each result a line of
// caption, value and unit with a tab between them (CP1251). Numbers are
// written with `decimalMark`; a result that failed is an empty value.
std::string CalculationText(const TClassMainForm_1934E84& mainWindow, char decimalMark);
// Ctrl+Shift+C anywhere in the main window, and «Копировать расчет» in the
// result boxes' context menus, put CalculationText on the clipboard with the
// desktop's decimal mark. Ctrl+S, and «Сохранить расчет…» after it, save
// the calculation note (SaveCalculationNote).
void InstallCalculationCopy(const TClassMainForm_1934E84& mainWindow);

// Calculates what the fields show (as the button does: the results group
// shows it), asks where to save with the name «Расчет на прочность
// ГГГГ-ММ-ДД.rtf» in the documents folder, and writes the calculation note
// there through a temporary file that takes the name at the end. A field
// that is no number, or a file that cannot be written, is a message box;
// a cancelled dialog writes nothing.
void SaveCalculationNote(const TClassMainForm_1934E84& mainWindow);

}  // namespace elvix
