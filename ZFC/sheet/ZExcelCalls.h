// Inside the library only: the automation call with its arguments in an array, VARIANT
// arguments that free what they hold, and Shift-JIS <-> UTF-16 through the code page.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <string>

class ZExcel;

namespace xlcall {

// After OpenToRead failed: tells the user why a workbook cannot be read (in use by Excel
// with a question, protected by a password, no workbook at all) and lets Excel quit.
void TellUnopened(HWND owner, ZExcel& excel, const char* path);

std::wstring Wide(const char* text);
std::string Narrow(const wchar_t* text);

// ZAutoWrap with the arguments in an array, the member's last parameter first.
HRESULT Invoke(int autoType, VARIANT* result, IDispatch* object, LPCOLESTR name, int count, const VARIANT* given);

// A VARIANT that clears itself (its BSTR or reference) when it goes.
struct Arg {
    VARIANT v;
    Arg();
    ~Arg();
    Arg(Arg&& o) noexcept;
    Arg(const Arg&) = delete;
    Arg& operator=(const Arg&) = delete;
    Arg& operator=(Arg&&) = delete;

    static Arg Long(long value);   // VT_I4
    static Arg Int(int value);     // VT_INT
    static Arg Short(int value);   // VT_I2 of the low 16 bits
    static Arg Bool(int value);    // VT_BOOL of the low 16 bits (1 stays 1)
    static Arg Real(double value); // VT_R8
    static Arg Text(const char* text);  // VT_BSTR

    // The value as a number (any numeric or numeric-text type); false when it is none.
    bool Number(double* out) const;
    // The value as text (a BSTR, or converted); "" when it has none.
    std::string TextValue() const;
};

}  // namespace xlcall
