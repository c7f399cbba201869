#include "elements/elWinExec.h"

#include "values/Desktop.h"

namespace elvix {

const char* const MakerSite = "https://www.example.com/";

void TELWinExec::Open(TData& value, std::uint16_t) {
    const std::string target = ReadText(value, FileSource, FileName);
    if (!target.empty()) OpenWithDesktop(target);
}

}  // namespace elvix
