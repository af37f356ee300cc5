// Names Windows keeps for its devices: a file or folder named "CON", "com1.csv" or
// "Nul .txt" opens the device, not a file. Names that come from outside (a server's
// listing, a path in a sheet) are checked here before they become local paths.
#pragma once

#include <string>

namespace devicename {

// True when one path component names a device: the part before its first '.', without
// trailing blanks and in any letter case, is CON, PRN, AUX, NUL, CONIN$, CONOUT$,
// CLOCK$, or COM or LPT followed by one digit.
bool IsDeviceName(const std::string& component);

}  // namespace devicename
