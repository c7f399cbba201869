/*
 * Holds one installable open function in a function-local static; OpenWithDesktop does nothing
 * until SetOpenFunction installs one.
 */
#include "values/Desktop.h"

#include <utility>

namespace elvix {

namespace {
TOpenFunction& Current() {
    static TOpenFunction fn;
    return fn;
}
}  // namespace

void OpenWithDesktop(const std::string& target) {
    if (Current()) Current()(target);
}

TOpenFunction SetOpenFunction(TOpenFunction fn) { return std::exchange(Current(), std::move(fn)); }

}  // namespace elvix
