#include "elements/elWinExec.h"

#include "version/Version.h"
#include "values/Desktop.h"

namespace elvix {

// The maker's site is set once, in the top-level CMakeLists.txt.
const char* const MakerSite = ProjectSite;

void TELWinExec::Open(TData& value, std::uint16_t) {
    const std::string target = ReadText(value, TEventLink{}, FileName);
    if (!target.empty()) OpenWithDesktop(target);
}

}  // namespace elvix
