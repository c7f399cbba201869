// The steel grades and their strengths, as the grade row lists them (UTF-8
// source text; the lists are cut at CR LF). Shared by the input group and
// the batch program.
#pragma once

namespace elvix {

inline constexpr const char* GradeItems = "10\r\n20\r\n35\r\n45\r\n10Г2\r\n15Х\r\n20Х\r\n40Х\r\n30ХГСА\r\n15ХМ";
inline constexpr const char* YieldItems = "206\r\n245\r\n294\r\n323\r\n245\r\n0\r\n0\r\n0\r\n0\r\n226";
inline constexpr const char* TensileItems = "343\r\n412\r\n510\r\n589\r\n422\r\n412\r\n431\r\n618\r\n491\r\n431";

}  // namespace elvix
