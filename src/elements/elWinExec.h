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
    std::string FileName;  // CP1251

    // Opens FileName (or, when it is empty, the text of the incoming value)
    // with the desktop's default application, in a normal window; does not
    // wait, checks nothing, fires nothing.
    void Open(TData& value, std::uint16_t index);
};

}  // namespace elvix
