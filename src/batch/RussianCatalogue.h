// The Russian catalogue built into the program, for systems without
// gettext (Windows): generated from po/ru.po at build time by
// tools/po_to_cpp.awk.
#pragma once

#include <cstddef>

namespace elvix::batch {

struct TCatalogueEntry {
    const char* english;   // the message's key
    const char* forms[3];  // the translation; with a plural, its three forms (nullptr: none)
};

extern const TCatalogueEntry RussianCatalogue[];
extern const std::size_t RussianCatalogueSize;

}  // namespace elvix::batch
