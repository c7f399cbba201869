/*
 * Keeps the installable save-dialog function in a function-local static; AskWhereToSave returns ""
 * until one is installed.
 */
#include "values/SaveDialog.h"

#include <utility>

namespace elvix {

namespace {
TSaveDialogFunction& Current() {
    static TSaveDialogFunction fn;
    return fn;
}
}  // namespace

std::string AskWhereToSave(const std::string& suggested) { return Current() ? Current()(suggested) : std::string(); }

TSaveDialogFunction SetSaveDialogFunction(TSaveDialogFunction fn) { return std::exchange(Current(), std::move(fn)); }

}  // namespace elvix
