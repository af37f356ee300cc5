// Excel and Internet Explorer through late-bound COM automation: the call function, the
// application objects and the plain operations on workbooks, sheets, ranges and fonts.
#include "ZExcel.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "ZModalHook.h"
#include "ZNumberText.h"
#include "ZSjisText.h"
#include "sheet/ZExcelCalls.h"

namespace {

constexpr UINT kErrorBox = MB_ICONERROR | MB_SETFOREGROUND;

// Hands the HRESULT back so that a caller can show the error and return it in one statement. The
// box gives the code as a signed decimal: 0x80010108 appears as -2147417848.
HRESULT Report(const char* error, HRESULT hr)
{
    char message[256] = {};
    std::snprintf(message, sizeof message, "%s,%ld", error, static_cast<long>(hr));
    ZMessageBoxA(nullptr, message, "AutoWrap()", kErrorBox);
    return hr;
}

// The HRESULTs of a server that crashed, was ended or cut the connection.
bool ServerGone(HRESULT hr)
{
    switch (static_cast<unsigned long>(hr)) {
    case 0x80010108UL:  // RPC_E_DISCONNECTED
    case 0x80010007UL:  // RPC_E_SERVERDIED
    case 0x80010012UL:  // RPC_E_SERVERDIED_DNE
    case 0x800706BAUL:  // RPC_S_SERVER_UNAVAILABLE
    case 0x800706BEUL:  // RPC_S_CALL_FAILED
    case 0x800706BFUL:  // RPC_S_CALL_FAILED_DNE
    case 0x800401FDUL:  // CO_E_OBJNOTCONNECTED
        return true;
    default:
        return false;
    }
}

// Starts the application of a program id; a failure is shown in a box and leaves *out null.
HRESULT StartApplication(const char* progId, CLSID* clsid, IDispatch** out)
{
    *out = nullptr;
    std::wstring wide = xlcall::Wide(progId);
    HRESULT hr = CLSIDFromProgID(wide.c_str(), clsid);
    if (FAILED(hr)) {
        ZMessageBoxA(nullptr, "CLSIDFromProgID() failed", "Error", MB_OK);
        return hr;
    }
    // A local server runs in a process of its own, so it can end while this object still holds
    // pointers to it. IDispatch is requested because members are called by name.
    hr = CoCreateInstance(*clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(out));
    if (FAILED(hr)) {
        *out = nullptr;
        ZMessageBoxA(nullptr, "CoCreateInstance() failed", "Error", MB_OK);
    }
    return hr;
}

}  // namespace

namespace xlcall {

// The first conversion call measures and the second fills. With a length of -1 the count includes
// the terminator, so "A1" gives n = 3 and the string is cut back to 2. Null or a failed conversion
// gives an empty string.
std::wstring Wide(const char* text)
{
    if (!text) return std::wstring();
    int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, out.data(), n);
    out.resize(static_cast<size_t>(n - 1));
    return out;
}

// The reverse of Wide, with the same cut of the terminator. Characters the ANSI code page lacks
// come out as its default character.
std::string Narrow(const wchar_t* text)
{
    if (!text) return std::string();
    int n = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, out.data(), n, nullptr, nullptr);
    out.resize(static_cast<size_t>(n - 1));
    return out;
}

Arg::Arg() { VariantInit(&v); }
// Each Arg owns its VARIANT: clearing frees a BSTR and releases an object. Code that takes a
// pointer out of an Arg must first set vt to VT_EMPTY, or the pointer is released here as well.
Arg::~Arg() { VariantClear(&v); }

Arg Arg::Long(long value)
{
    Arg a;
    a.v.vt = VT_I4;
    a.v.lVal = value;
    return a;
}

Arg Arg::Int(int value)
{
    Arg a;
    a.v.vt = VT_INT;
    a.v.intVal = value;
    return a;
}

Arg Arg::Short(int value)
{
    Arg a;
    a.v.vt = VT_I2;
    // Keeps the low 16 bits, which preserves small negative constants: -4108 becomes 0xEFF4 and
    // reads as -4108 again in a SHORT.
    a.v.iVal = static_cast<SHORT>(value & 0xFFFF);
    return a;
}

Arg Arg::Bool(int value)
{
    Arg a;
    a.v.vt = VT_BOOL;
    a.v.boolVal = static_cast<VARIANT_BOOL>(value & 0xFFFF);
    return a;
}

Arg Arg::Real(double value)
{
    Arg a;
    a.v.vt = VT_R8;
    a.v.dblVal = value;
    return a;
}

Arg Arg::Text(const char* text)
{
    Arg a;
    a.v.vt = VT_BSTR;
    // SysAllocString copies, so the temporary wide string may go; the destructor frees the copy.
    // Null text becomes an empty BSTR.
    a.v.bstrVal = SysAllocString(Wide(text).c_str());
    return a;
}

// Takes over the content bit by bit and empties the source, so that a BSTR or object is freed once
// and not by both.
Arg::Arg(Arg&& o) noexcept
{
    v = o.v;
    VariantInit(&o.v);
}

bool Arg::Number(double* out) const
{
    VARIANT t;
    VariantInit(&t);
    // Converts into a separate VARIANT and leaves this one as it was. A double holds nothing to
    // free, so t needs no clearing; on failure *out is not touched.
    if (FAILED(VariantChangeType(&t, const_cast<VARIANT*>(&v), 0, VT_R8))) return false;
    *out = t.dblVal;
    return true;
}

std::string Arg::TextValue() const
{
    if (v.vt == VT_BSTR) return Narrow(v.bstrVal);
    VARIANT t;
    VariantInit(&t);
    if (FAILED(VariantChangeType(&t, const_cast<VARIANT*>(&v), 0, VT_BSTR))) return std::string();
    std::string out = Narrow(t.bstrVal);
    // Here t owns a BSTR made by the conversion, so it has to be cleared after the text is copied
    // out.
    VariantClear(&t);
    return out;
}

// Looks the member up by name on each call, then invokes it. A failure of either step is shown in
// a box and its HRESULT returned. `result` may be null when no value is wanted; otherwise the
// caller clears it.
HRESULT Invoke(int autoType, VARIANT* result, IDispatch* object, LPCOLESTR name, int count, const VARIANT* given)
{
    if (!object) {
        ZMessageBoxA(nullptr, "NULL IDispatch passed to AutoWrap()", "Error", kErrorBox);
        return E_POINTER;
    }
    char ansi[200] = {};
    // The buffer starts zeroed and its last byte is held back, so the name stays terminated in the
    // error texts.
    WideCharToMultiByte(CP_ACP, 0, name, -1, ansi, sizeof ansi - 1, nullptr, nullptr);
    char error[200];
    DISPID id = 0;
    LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
    HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) {
        std::snprintf(error, sizeof error, "IDispatch::GetIDsOfNames(\"%s\") failed w/err 0x%08lx", ansi,
                      static_cast<unsigned long>(hr));
        return Report(error, hr);
    }
    // The arguments as given: the member's last parameter first. The copy is shallow;
    // the caller owns what the VARIANTs hold.
    std::vector<VARIANT> args(static_cast<size_t>(count) + 1);
    for (int i = 0; i < count; ++i) args[static_cast<size_t>(i)] = given[i];
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(count), 0};
    // Automation expects the new value of a property as an argument named DISPID_PROPERTYPUT;
    // without that name a server may refuse the put.
    if (autoType & DISPATCH_PROPERTYPUT) {
        params.cNamedArgs = 1;
        params.rgdispidNamedArgs = &put;
    }
    if (result) VariantInit(result);
    hr = object->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, static_cast<WORD>(autoType), &params, result, nullptr,
                        nullptr);
    if (FAILED(hr)) {
        std::snprintf(error, sizeof error, "IDispatch::Invoke(\"%s\"=%08lx) failed w/err 0x%08lx", ansi,
                      static_cast<unsigned long>(id), static_cast<unsigned long>(hr));
        return Report(error, hr);
    }
    return hr;
}

}  // namespace xlcall

using xlcall::Arg;

// The variable arguments must be VARIANTs passed by value, the member's last parameter first, and
// as many as argumentCount says. They remain the caller's to clear. The call goes straight to
// Invoke, past the `gone` flag of ZExcel.
HRESULT ZAutoWrap(int autoType, VARIANT* result, IDispatch* object, LPCOLESTR name, int argumentCount, ...)
{
    std::vector<VARIANT> given(static_cast<size_t>(argumentCount > 0 ? argumentCount : 0) + 1);
    va_list marker;
    va_start(marker, argumentCount);
    for (int i = 0; i < argumentCount; ++i) given[static_cast<size_t>(i)] = va_arg(marker, VARIANT);
    va_end(marker);
    return xlcall::Invoke(autoType, result, object, name, argumentCount > 0 ? argumentCount : 0, given.data());
}

// ---- ZExcel ----

namespace {

void Drop(IDispatch** slot)
{
    if (*slot) (*slot)->Release();
    *slot = nullptr;
}

}  // namespace

ZExcel::ZExcel()
{
    // S_FALSE, meaning COM was already initialised on this thread, also counts as success and
    // needs its own CoUninitialize in the destructor.
    comReady = SUCCEEDED(CoInitialize(nullptr));
    // A failed start leaves `application` null, so callers have to check GetApplication before
    // relying on the object.
    StartApplication("Excel.Application", &clsid, &application);
    if (application) Take(&workbooks, application, L"Workbooks");
}

ZExcel::~ZExcel()
{
    // References are released from the inner objects out to the application, and before
    // CoUninitialize, after which the proxies can no longer be used. This does not quit Excel;
    // CloseFile with a nonzero argument does.
    for (IDispatch** slot : {&pageSetup, &font, &range, &worksheet, &worksheets, &workbook, &windows, &window,
                             &workbooks, &application})
        Drop(slot);
    if (comReady) CoUninitialize();
}

// The gate for this class's calls to Excel. The first error that means a dead server is shown by
// Invoke and sets `gone`; later calls then fail at once, without a box for each remaining cell or
// property.
HRESULT ZExcel::Call(int autoType, VARIANT* result, IDispatch* object, LPCOLESTR name, int count,
                     const VARIANT* reversed)
{
    if (gone) return RPC_E_DISCONNECTED;
    HRESULT hr = xlcall::Invoke(autoType, result, object, name, count, reversed);
    if (ServerGone(hr)) gone = true;
    return hr;
}

// Fetches a property that is an object and stores it in *slot, which then owns the reference.
HRESULT ZExcel::Take(IDispatch** slot, IDispatch* object, LPCOLESTR name, int count, const VARIANT* reversed)
{
    Arg r;
    HRESULT hr = Call(DISPATCH_PROPERTYGET, &r.v, object, name, count, reversed);
    // The old object goes even when the call failed. A null slot makes the later `if (range)` and
    // `if (font)` tests skip their work instead of changing the cell selected before.
    Drop(slot);
    if (FAILED(hr)) return hr;
    if (r.v.vt != VT_DISPATCH || !r.v.pdispVal) return DISP_E_TYPEMISMATCH;
    *slot = r.v.pdispVal;
    // The reference now belongs to the slot; marking the VARIANT empty keeps the destructor of r
    // from releasing it.
    r.v.vt = VT_EMPTY;
    return S_OK;
}

HRESULT ZExcel::Put(IDispatch* object, LPCOLESTR name, const VARIANT& value)
{
    return Call(DISPATCH_PROPERTYPUT, nullptr, object, name, 1, &value);
}

void ZExcel::SetFilePath(const char* path) { sjis::Copy(filePath, sizeof filePath, path ? path : ""); }
void ZExcel::SetPassword(const char* text) { sjis::Copy(password, sizeof password, text ? text : ""); }

// Shared end of the open functions: returns 1 when the book, its first window and its sheets are
// held, otherwise 0.
int ZExcel::OpenWith(int count, const VARIANT* reversed)
{
    // Macros stay off in every workbook this object opens (msoAutomationSecurityForceDisable);
    // without that promise nothing is opened.
    if (FAILED(Put(application, L"AutomationSecurity", Arg::Long(3).v))) return 0;
    if (FAILED(Take(&workbook, workbooks, L"Open", count, reversed))) return 0;
    return SetUpWorkbook();
}

int ZExcel::OpenFile()
{
    // Filename, UpdateLinks, ReadOnly: given last parameter first.
    Arg args[3] = {Arg::Bool(readOnly_), Arg::Long(updateLinks), Arg::Text(filePath)};
    // Plain copies of the VARIANTs. The Args still own the strings and outlive the call, so the
    // copies are not cleared.
    VARIANT v[3] = {args[0].v, args[1].v, args[2].v};
    return OpenWith(3, v);
}

// Open takes its arguments by position, so Format has to be filled in for Password to arrive
// fifth. In the reversed array the password therefore stands first.
int ZExcel::OpenPasswordFile()
{
    // Filename, UpdateLinks, ReadOnly, Format, Password.
    Arg args[5] = {Arg::Text(password), Arg::Long(5), Arg::Bool(readOnly_), Arg::Long(updateLinks),
                   Arg::Text(filePath)};
    VARIANT v[5] = {args[0].v, args[1].v, args[2].v, args[3].v, args[4].v};
    return OpenWith(5, v);
}

// Replaces the stored password with an empty one, which later password opens on this object use
// until SetPassword is called again.
int ZExcel::OpenToRead()
{
    // Nobody sees the hidden Excel: a question it asked would wait for ever. Read-only
    // and with alerts off it asks nothing about a book in use or reserved for writing, and
    // a password it is given (empty) makes a protected book fail instead of prompting.
    SetReadOnly(1);
    SetPassword("");
    if (FAILED(Put(application, L"DisplayAlerts", Arg::Bool(0).v))) return 0;
    return OpenPasswordFile();
}

void xlcall::TellUnopened(HWND owner, ZExcel& excel, const char* path)
{
    if (!excel.GetApplication() || excel.IsServerGone()) return;  // already told
    char text[512];
    std::snprintf(text, sizeof text,
                  "エクセルファイルを開けませんでした。ファイルがないか、パスワードで保護されたブックです。（%s）",
                  path ? path : "");
    ZMessageBoxA(owner, text, "", MB_OK | MB_ICONWARNING);
    // Quits the Excel that was started for this file; the destructor would merely release its
    // references.
    excel.CloseFile(1);
}

// Makes Excel visible before adding the book. A failure to show it does not stop the work, whereas
// a failed Add returns 0.
int ZExcel::AddBook()
{
    Put(application, L"Visible", Arg::Long(1).v);
    if (FAILED(Take(&workbook, workbooks, L"Add"))) return 0;
    return SetUpWorkbook();
}

// Fills the slots the later calls start from: `window` for ViewTopLeft, `worksheets` for
// SelectSheet. After a failure `workbook` is still held, so CloseFile can close it.
int ZExcel::SetUpWorkbook()
{
    if (FAILED(Take(&windows, workbook, L"Windows"))) return 0;
    Arg one = Arg::Long(1);
    if (FAILED(Take(&window, windows, L"Item", 1, &one.v))) return 0;
    if (FAILED(Take(&worksheets, workbook, L"WorkSheets"))) return 0;
    return 1;
}

void ZExcel::Save() { Call(DISPATCH_METHOD, nullptr, workbook, L"Save"); }

void ZExcel::CloseFile(int quit)
{
    // The first parameter of Close is SaveChanges. False drops what was changed since the last
    // Save and keeps Excel from asking about it.
    Arg keep = Arg::Bool(0);
    // After a failed open there is no workbook to close, only Excel to quit.
    if (workbook) Call(DISPATCH_METHOD, nullptr, workbook, L"Close", 1, &keep.v);
    if (quit) Call(DISPATCH_METHOD, nullptr, application, L"Quit");
}

void ZExcel::MaxsizeWindow() { Put(application, L"WindowState", Arg::Long(3).v); }

void ZExcel::SetVisible(int visible) { Put(application, L"Visible", Arg::Long(visible ? 1 : 0).v); }

int ZExcel::IsVisible()
{
    Arg r;
    if (FAILED(Call(DISPATCH_PROPERTYGET, &r.v, application, L"Visible"))) return 0;
    VARIANT b;
    VariantInit(&b);
    if (FAILED(VariantChangeType(&b, &r.v, 0, VT_BOOL))) return 0;
    // A visible Excel gives VARIANT_TRUE, which is -1, so test the result against 0 and not
    // against 1.
    return static_cast<int>(static_cast<SHORT>(b.boolVal));
}

HWND ZExcel::GetHWND()
{
    Arg r;
    if (FAILED(Call(DISPATCH_PROPERTYGET, &r.v, application, L"Hwnd"))) return nullptr;
    LONG_PTR h = 0;
    // The handle is accepted in several integer types, 32 or 64 bits wide; another type gives
    // null.
    switch (r.v.vt) {
    case VT_I4: h = r.v.lVal; break;
    case VT_INT: h = r.v.intVal; break;
    case VT_UI4: h = static_cast<LONG_PTR>(r.v.ulVal); break;
    case VT_I8: h = static_cast<LONG_PTR>(r.v.llVal); break;
    case VT_UI8: h = static_cast<LONG_PTR>(r.v.ullVal); break;
    default: return nullptr;
    }
    return reinterpret_cast<HWND>(h);
}

int ZExcel::GetSheetCount()
{
    Arg r;
    double n = 0;
    if (FAILED(Call(DISPATCH_PROPERTYGET, &r.v, worksheets, L"Count")) || !r.Number(&n)) return 0;
    return static_cast<int>(n);
}

// Makes a sheet the current one for SelectCell, by index or by name. `range` and `font` are not
// reset here: they still belong to the earlier sheet until the next SelectCell. Failures of
// Activate and PageSetup do not change the result.
int ZExcel::SelectSheetBy(const VARIANT& index)
{
    if (!worksheets) return 0;
    if (FAILED(Take(&worksheet, worksheets, L"Item", 1, &index))) return 0;
    Call(DISPATCH_METHOD, nullptr, worksheet, L"Activate");
    Take(&pageSetup, worksheet, L"PageSetup");
    return 1;
}

int ZExcel::SelectSheet(int index) { return SelectSheetBy(Arg::Long(index).v); }

int ZExcel::SelectSheet(const char* name)
{
    Arg n = Arg::Text(name);
    return SelectSheetBy(n.v);
}

// Reads the name of the current sheet into `out`, which must have room for ZEXCEL_TEXT bytes. On 0
// `out` is unchanged.
int ZExcel::SetSheetName(char* out)
{
    if (!worksheet) return 0;
    Arg r;
    if (FAILED(Call(DISPATCH_PROPERTYGET, &r.v, worksheet, L"Name"))) return 0;
    sjis::Copy(out, ZEXCEL_TEXT, r.TextValue().c_str());
    return 1;
}

namespace {

// Builds an address in the A1 style: the column letters, then the row in decimal.
std::string CellAddress(int column, int row)
{
    char letters[8] = {};
    GetColumnAlphabetToCount(column, letters);
    return std::string(letters) + std::to_string(row);
}

}  // namespace

int ZExcel::SelectCell(int column, int row) { return SelectCell(CellAddress(column, row).c_str()); }

int ZExcel::SelectCell(int column1, int row1, int column2, int row2)
{
    return SelectCell((CellAddress(column1, row1) + ":" + CellAddress(column2, row2)).c_str());
}

int ZExcel::SelectCell(const char* address) { return Select(address, true); }
int ZExcel::SelectCell2(int column, int row) { return Select(CellAddress(column, row).c_str(), false); }
int ZExcel::SelectCell2(const char* address) { return Select(address, false); }

// Sets the range that the cell setters work on. Without the font, one call to Excel is saved, but
// `font` stays that of the last SelectCell, so the font setters would still change that earlier
// cell.
int ZExcel::Select(const char* address, bool withFont)
{
    if (!worksheet) return 0;
    Arg a = Arg::Text(address);
    if (FAILED(Take(&range, worksheet, L"Range", 1, &a.v))) return 0;
    if (withFont) Take(&font, range, L"Font");
    return 1;
}

// Reads the selected cell. Value2 gives dates and currency as plain doubles, so a date arrives as
// its serial number. An empty cell, a boolean or an error value leaves both outputs as they were,
// so the caller presets them.
void ZExcel::SetCellStr(char* text, double* number)
{
    if (!range) return;
    Arg r;
    if (FAILED(Call(DISPATCH_PROPERTYGET, &r.v, range, L"Value2"))) return;
    if (r.v.vt == VT_R8 && number) *number = r.v.dblVal;
    if (r.v.vt == VT_BSTR && text) sjis::Copy(text, ZEXCEL_TEXT, r.TextValue().c_str());
}

void ZExcel::SetFormula(const char* text)
{
    if (range) Put(range, L"Formula", Arg::Text(text).v);
}

void ZExcel::SetNumberFormat(const char* format)
{
    if (range) Put(range, L"NumberFormat", Arg::Text(format).v);
}

void ZExcel::SetHorizontalAlignment(int alignment)
{
    if (range) Put(range, L"HorizontalAlignment", Arg::Short(alignment).v);
}

void ZExcel::SetVerticalAlignment(int alignment)
{
    if (range) Put(range, L"VerticalAlignment", Arg::Short(alignment).v);
}

void ZExcel::SetFontMenu(const char* name)
{
    if (font) Put(font, L"Name", Arg::Text(name).v);
}

void ZExcel::SetFontSize(int size)
{
    if (font) Put(font, L"Size", Arg::Long(size).v);
}

// Excel takes colours with red in the lowest byte: 255 is pure red, 0xFF0000 pure blue.
void ZExcel::SetFontColor(int colour)
{
    if (font) Put(font, L"Color", Arg::Long(colour).v);
}

void ZExcel::SetFontBold(int bold)
{
    if (font) Put(font, L"Bold", Arg::Bool(bold).v);
}

void ZExcel::SetBorder(int side, int lineStyle, int weight, int colour)
{
    if (!range) return;
    IDispatch* borders = nullptr;
    IDispatch* border = nullptr;
    Arg item = Arg::Long(side);
    // The steps stop at the first failure, so a missing border gets no further puts. Take leaves a
    // failed slot null and Drop accepts null, so the two releases below fit however far the chain
    // came.
    if (SUCCEEDED(Take(&borders, range, L"Borders")) && SUCCEEDED(Take(&border, borders, L"Item", 1, &item.v)) &&
        SUCCEEDED(Put(border, L"LineStyle", Arg::Int(lineStyle).v)) &&
        SUCCEEDED(Put(border, L"Weight", Arg::Int(weight).v)))
        Put(border, L"Color", Arg::Long(colour).v);
    Drop(&border);
    Drop(&borders);
}

// Excel measures column widths in characters of the standard font, but row heights in points.
void ZExcel::SetColumnWidth(double width)
{
    if (range) Put(range, L"ColumnWidth", Arg::Real(width).v);
}

void ZExcel::SetRowHeight(double height)
{
    if (range) Put(range, L"RowHeight", Arg::Real(height).v);
}

// The argument is ignored: the selected range is merged whatever is passed.
void ZExcel::MergeCells(int)
{
    if (range) Put(range, L"MergeCells", Arg::Bool(1).v);
}

void ZExcel::SetShrinkToFit()
{
    if (range) Put(range, L"ShrinkToFit", Arg::Bool(1).v);
}

// Reads the number format of the selection into `out`, which must hold ZEXCEL_TEXT bytes. The
// style is fetched first and its value not used, but if that fails `out` stays untouched.
void ZExcel::SetStyle(char* out)
{
    if (!range) return;
    Arg style;
    if (FAILED(Call(DISPATCH_PROPERTYGET, &style.v, range, L"Style"))) return;
    Arg r;
    if (FAILED(Call(DISPATCH_PROPERTYGET, &r.v, range, L"NumberFormat"))) return;
    sjis::Copy(out, ZEXCEL_TEXT, r.TextValue().c_str());
}

void ZExcel::SetRangeBuckColor(int colour)
{
    if (!range) return;
    IDispatch* interior = nullptr;
    if (SUCCEEDED(Take(&interior, range, L"Interior"))) Put(interior, L"Color", Arg::Long(colour).v);
    Drop(&interior);
}

void ZExcel::SetPageBreak(int column, int row, long kind)
{
    // Moves the selection, so range and font setters called afterwards act on this cell.
    SelectCell(column, row);
    if (range) Put(range, L"PageBreak", Arg::Long(kind).v);
}

// Returns the inserted picture, or null on failure. The caller owns the reference and must release
// it after use, for instance after SetPictureSize.
IDispatch* ZExcel::PictureInsert(const char* path)
{
    if (!worksheet) return nullptr;
    IDispatch* pictures = nullptr;
    IDispatch* picture = nullptr;
    Arg r;
    if (SUCCEEDED(Call(DISPATCH_METHOD, &r.v, worksheet, L"Pictures")) && r.v.vt == VT_DISPATCH) {
        pictures = r.v.pdispVal;
        // Both objects are taken out of their VARIANTs by marking these empty; `pictures` is
        // released below, `picture` goes to the caller.
        r.v.vt = VT_EMPTY;
        Arg p = Arg::Text(path);
        Arg inserted;
        if (SUCCEEDED(Call(DISPATCH_METHOD, &inserted.v, pictures, L"Insert", 1, &p.v)) &&
            inserted.v.vt == VT_DISPATCH) {
            picture = inserted.v.pdispVal;
            inserted.v.vt = VT_EMPTY;
        }
    }
    Drop(&pictures);
    return picture;
}

// Gives the caller a reference of its own to release, apart from the one SelectSheetBy keeps in
// `pageSetup`.
IDispatch* ZExcel::GetPageSetup()
{
    if (!worksheet) return nullptr;
    IDispatch* out = nullptr;
    Take(&out, worksheet, L"PageSetup");
    return out;
}

void ZExcel::SetDisplayPageBreaks(int on)
{
    if (worksheet) Put(worksheet, L"DisplayPageBreaks", Arg::Bool(on).v);
}

void ZExcel::SetPageZoom(IDispatch* setup, int zoom)
{
    if (setup) Put(setup, L"Zoom", Arg::Int(zoom).v);
}

// Margins are in points, 72 to the inch, so 36 gives half an inch.
void ZExcel::PutMargin(IDispatch* setup, LPCOLESTR name, double points)
{
    if (setup) Put(setup, name, Arg::Real(points).v);
}

void ZExcel::SetPageLeftMargin(IDispatch* s, double p) { PutMargin(s, L"LeftMargin", p); }
void ZExcel::SetPageTopMargin(IDispatch* s, double p) { PutMargin(s, L"TopMargin", p); }
void ZExcel::SetPageRightMargin(IDispatch* s, double p) { PutMargin(s, L"RightMargin", p); }
void ZExcel::SetPageBottomMargin(IDispatch* s, double p) { PutMargin(s, L"BottomMargin", p); }
void ZExcel::SetPageHeaderMargin(IDispatch* s, double p) { PutMargin(s, L"HeaderMargin", p); }
void ZExcel::SetPageFooterMargin(IDispatch* s, double p) { PutMargin(s, L"FooterMargin", p); }

void ZExcel::SetPictureSize(IDispatch* picture, double left, double top, double width, double height)
{
    if (!picture) return;
    // Stops at the first property that fails, leaving the ones before it changed.
    if (SUCCEEDED(Put(picture, L"Left", Arg::Real(left).v)) && SUCCEEDED(Put(picture, L"Top", Arg::Real(top).v)) &&
        SUCCEEDED(Put(picture, L"Width", Arg::Real(width).v)))
        Put(picture, L"Height", Arg::Real(height).v);
}

// Returns 0 when no window is held; the results of the two puts are not looked at.
int ZExcel::ViewTopLeft()
{
    if (!window) return 0;
    Put(window, L"ScrollRow", Arg::Long(1).v);
    Put(window, L"ScrollColumn", Arg::Long(1).v);
    return 1;
}

// ---- ZInternetExplorer ----

ZInternetExplorer::ZInternetExplorer()
{
    // As in ZExcel, a successful CoInitialize is paired in the destructor. The calls of this class
    // go directly to xlcall::Invoke and keep no `gone` flag, so a browser that has ended brings a
    // box for each further call.
    comReady = SUCCEEDED(CoInitialize(nullptr));
    StartApplication("InternetExplorer.Application", &clsid, &application);
    if (application) PutLong(L"Visible", 1);
}

ZInternetExplorer::~ZInternetExplorer()
{
    Drop(&application);
    if (comReady) CoUninitialize();
}

void ZInternetExplorer::SetUrlPath(const char* text) { sjis::Copy(url, sizeof url, text ? text : ""); }

int ZInternetExplorer::PutLong(LPCOLESTR name, int v)
{
    Arg a = Arg::Long(v);
    return SUCCEEDED(xlcall::Invoke(DISPATCH_PROPERTYPUT, nullptr, application, name, 1, &a.v)) ? 1 : 0;
}

// Navigate returns before the page has loaded; GetBusy tells whether the browser is still working.
int ZInternetExplorer::OpenUrl()
{
    Arg a = Arg::Text(url);
    return SUCCEEDED(xlcall::Invoke(DISPATCH_METHOD, nullptr, application, L"Navigate", 1, &a.v)) ? 1 : 0;
}

// A failed call also counts as not busy, so a loop waiting on this ends when the browser has gone.
int ZInternetExplorer::GetBusy()
{
    Arg r;
    if (FAILED(xlcall::Invoke(DISPATCH_PROPERTYGET, &r.v, application, L"Busy", 0, nullptr))) return 0;
    return r.v.vt == VT_BOOL && r.v.boolVal == VARIANT_TRUE ? 1 : 0;
}

int ZInternetExplorer::Reflesh()
{
    return SUCCEEDED(xlcall::Invoke(DISPATCH_METHOD, nullptr, application, L"Refresh", 0, nullptr)) ? 1 : 0;
}

int ZInternetExplorer::FullScreen() { return PutLong(L"FullScreen", 1); }
int ZInternetExplorer::SetLeft(int v) { return PutLong(L"Left", v); }
int ZInternetExplorer::SetTop(int v) { return PutLong(L"Top", v); }
int ZInternetExplorer::SetWidth(int v) { return PutLong(L"Width", v); }
int ZInternetExplorer::SetHeight(int v) { return PutLong(L"Height", v); }

// A long has 32 bits on Windows, and window handles have no more than 32 significant bits, so
// narrowing a 64-bit value keeps the handle. Other types go through a numeric conversion; failure
// gives 0.
long ZInternetExplorer::GetHWND()
{
    Arg r;
    double n = 0;
    if (FAILED(xlcall::Invoke(DISPATCH_PROPERTYGET, &r.v, application, L"HWND", 0, nullptr))) return 0;
    if (r.v.vt == VT_I4 || r.v.vt == VT_INT) return r.v.lVal;
    if (r.v.vt == VT_UI4) return static_cast<long>(r.v.ulVal);
    if (r.v.vt == VT_I8 || r.v.vt == VT_UI8) return static_cast<long>(r.v.llVal);
    return r.Number(&n) ? static_cast<long>(n) : 0;
}

// Ends the browser itself; the destructor merely releases the reference to it.
void ZInternetExplorer::Quit() { xlcall::Invoke(DISPATCH_METHOD, nullptr, application, L"Quit", 0, nullptr); }
