#include "containers/DeviceName.h"

#include <cctype>

namespace devicename {

bool IsDeviceName(const std::string& component)
{
    static const char* const devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
    // A device name is plain ASCII, so a byte walk cannot mistake a Shift-JIS trail byte
    // for one of its letters: any byte above 0x7F makes the name no device.
    std::string base = component.substr(0, component.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* d : devices)
        if (base == d) return true;
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
           base[3] >= '0' && base[3] <= '9';
}

}  // namespace devicename
