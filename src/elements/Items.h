// Cutting an item list text into items.
#pragma once

#include <string>
#include <vector>

namespace elvix {

// Items are cut at every CR; an LF right after a CR is skipped; nothing
// after a final CR LF adds an item; an empty text gives none.
std::vector<std::string> CutItems(const std::string& text);

}  // namespace elvix
