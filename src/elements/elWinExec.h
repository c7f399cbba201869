// Run/open element: asks the desktop to open a file or an address.
#pragma once

#include "values/Share.h"

#include <string>

namespace elvix {

// The maker's web site; a reserved example address until the maker names
// the real one.
extern const char* const MakerSite;

class TELWinExec : public TElement {
public:
    std::string FileName;   // CP1251
    int ShowMode = 1;       // a normal window
    TEventLink FileSource;  // data point

    // Opens ReadText(value, FileSource, FileName) with the desktop's default
    // application; does not wait, checks nothing, fires nothing.
    void Open(TData& value, std::uint16_t index);
};

}  // namespace elvix
