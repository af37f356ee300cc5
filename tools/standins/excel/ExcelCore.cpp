// The stand-in's session, journal, workbook text and dispatch base.
#include "ExcelCore.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace xlstandin {

// {6E1F0A52-3C1B-4E8F-9A51-2B7D4C0E9A11} and {6E1F0A53-...}: ours, not the vendors'.
const CLSID kExcelClsid = {0x6e1f0a52, 0x3c1b, 0x4e8f, {0x9a, 0x51, 0x2b, 0x7d, 0x4c, 0x0e, 0x9a, 0x11}};
const CLSID kBrowserClsid = {0x6e1f0a53, 0x3c1b, 0x4e8f, {0x9a, 0x51, 0x2b, 0x7d, 0x4c, 0x0e, 0x9a, 0x11}};

// The session is built on the first call and then shared by the whole process. The Disp
// constructor and destructor count live objects in it, so it is reached through this function
// rather than through a global whose construction order could matter.
Session& S()
{
    static Session session;
    return session;
}

// Puts the run's state back to its starting values under new options. The count of live objects
// and the two hooks are left alone: objects created earlier still lower that count when they are
// released.
void Configure(const Options& options)
{
    Session& s = S();
    s.options = options;
    s.journal.clear();
    s.calls = 0;
    s.dead = false;
    s.quit = false;
    s.visible = false;
    s.security = 1;
    s.windowState = -4143;
    s.added = 0;
    s.books.clear();
}

const Options& CurrentOptions() { return S().options; }
std::vector<std::string> Journal() { return S().journal; }
long LiveObjects() { return S().live; }
bool QuitCalled() { return S().quit; }
// False only while a workbook is open in a visible session that has not been told to quit; in the
// other cases the last release is the end.
bool EndsAtLastRelease() { return S().quit || !S().visible || S().books.empty(); }
void SetLastReleaseHook(void (*hook)()) { S().lastHook = hook; }
void SetDeathHook(void (*hook)()) { S().deathHook = hook; }

void WriteOpenWorkbooks()
{
    for (const BookPtr& b : S().books) WriteBook(*b);
}

// Converts UTF-16 to code page 932, the form all text is kept in here. The measured length
// includes the terminator, hence n - 1 for the string; an empty text measures 1 and skips the
// second call. Null and a failed conversion both give an empty string.
std::string Narrow(const wchar_t* text)
{
    if (!text) return {};
    int n = WideCharToMultiByte(932, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(932, 0, text, -1, out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring Widen(const std::string& text)
{
    int n = MultiByteToWideChar(932, 0, text.c_str(), -1, nullptr, 0);
    std::wstring out(n > 0 ? n - 1 : 0, L'\0');
    if (n > 1) MultiByteToWideChar(932, 0, text.c_str(), -1, out.data(), n);
    return out;
}

// The line goes to memory first, so Journal() has it even when the file cannot be opened. The file
// is opened and closed for each line, so what was written stays on disk if the process ends
// abruptly.
void WriteJournal(const std::string& line)
{
    Session& s = S();
    s.journal.push_back(line);
    if (s.options.journalPath.empty()) return;
    if (FILE* f = std::fopen(s.options.journalPath.c_str(), "ab")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

// ---- addresses ----

std::string ColumnLetters(int column)
{
    // Letters have no zero digit, so 1 is taken off before each division. Column 28: 27 % 26 = 1
    // gives B, then n = 27 / 26 = 1 gives A in front, so "AB". Zero or less gives an empty string.
    std::string s;
    for (int n = column; n > 0; n = (n - 1) / 26) s.insert(s.begin(), char('A' + (n - 1) % 26));
    return s;
}

namespace {

// Reads one A1-style cell with optional $ marks, in either letter case. The outputs are written
// only on success.
bool ParseCell(const std::string& t, int* column, int* row)
{
    size_t i = 0;
    if (i < t.size() && t[i] == '$') ++i;
    int c = 0;
    size_t letters = i;
    while (i < t.size() && std::isalpha(static_cast<unsigned char>(t[i])))
        c = c * 26 + (std::toupper(static_cast<unsigned char>(t[i++])) - 'A' + 1);
    if (i == letters || i - letters > 3) return false;
    if (i < t.size() && t[i] == '$') ++i;
    size_t digits = i;
    // The row limit in the loop condition keeps r small however many digits follow. "99999999"
    // stops at 9999999 with a digit left over, and the check for unread text below then rejects
    // it.
    long r = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && r < 1048577) r = r * 10 + (t[i++] - '0');
    if (i == digits || i != t.size() || r < 1 || r > 1048576 || c > 16384) return false;
    *column = c;
    *row = static_cast<int>(r);
    return true;
}

}  // namespace

// Corners may come in any order and are sorted: "C5:A2" becomes columns 1 to 3 and rows 2 to 5, so
// loops over an area can run from r1 to r2 and c1 to c2. A single cell fills both corners. On
// failure the caller's area is untouched.
bool ParseArea(const std::string& text, Area* area)
{
    size_t colon = text.find(':');
    Area a;
    if (colon == std::string::npos) {
        if (!ParseCell(text, &a.c1, &a.r1)) return false;
        a.c2 = a.c1;
        a.r2 = a.r1;
    } else {
        if (!ParseCell(text.substr(0, colon), &a.c1, &a.r1)) return false;
        if (!ParseCell(text.substr(colon + 1), &a.c2, &a.r2)) return false;
        if (a.c2 < a.c1) std::swap(a.c1, a.c2);
        if (a.r2 < a.r1) std::swap(a.r1, a.r2);
    }
    *area = a;
    return true;
}

// The reverse of ParseArea, without $ marks: a one-cell area is written as "B2", not "B2:B2".
std::string AreaText(const Area& a)
{
    std::string s = ColumnLetters(a.c1) + std::to_string(a.r1);
    if (a.c1 == a.c2 && a.r1 == a.r2) return s;
    return s + ":" + ColumnLetters(a.c2) + std::to_string(a.r2);
}

// ---- property types ----

Kind KindOf(const std::string& p)
{
    static const char* const bools[] = {"Font.Bold", "MergeCells", "ShrinkToFit", "DisplayPageBreaks"};
    static const char* const longs[] = {"HorizontalAlignment", "VerticalAlignment", "PageSetup.PaperSize",
                                        "PageSetup.Orientation", "PageBreak"};
    for (const char* b : bools)
        if (p == b) return Kind::kBool;
    for (const char* l : longs)
        if (p == l) return Kind::kLong;
    if (p.rfind("Borders(", 0) == 0) return p.find(".Color") != std::string::npos ? Kind::kReal : Kind::kLong;
    // PaperSize and Orientation also start with "PageSetup." but were already taken as whole
    // numbers by the list above, so this prefix test must stay after it.
    if (p == "Font.Color" || p == "Font.Size" || p == "Interior.Color" || p.rfind("PageSetup.", 0) == 0)
        return Kind::kReal;
    return Kind::kText;
}

// Gives the value as text, in the form ToVariant expects for the property's kind. A property
// unknown here gives an empty string.
std::string DefaultOf(const std::string& p)
{
    static const std::map<std::string, std::string> defaults = {
        {"NumberFormat", "G/標準"},
        {"HorizontalAlignment", "1"},
        {"VerticalAlignment", "-4107"},
        {"Font.Name", "ＭＳ Ｐゴシック"},
        {"Font.Size", "11"},
        {"Font.Color", "0"},
        {"Font.Bold", "False"},
        {"Interior.Color", "16777215"},
        {"MergeCells", "False"},
        {"ShrinkToFit", "False"},
        {"DisplayPageBreaks", "False"},
        {"PageBreak", "-4142"},
        {"PageSetup.PaperSize", "9"},
        {"PageSetup.Orientation", "1"},
        {"PageSetup.LeftMargin", "50.4"},
        {"PageSetup.RightMargin", "50.4"},
        {"PageSetup.TopMargin", "54"},
        {"PageSetup.BottomMargin", "54"},
        {"PageSetup.HeaderMargin", "21.6"},
        {"PageSetup.FooterMargin", "21.6"},
        {"PageSetup.Zoom", "100"},
    };
    auto it = defaults.find(p);
    if (it != defaults.end()) return it->second;
    // Border defaults hold for every border index, so they are picked by the part after the index
    // instead of being listed in the table.
    if (p.rfind("Borders(", 0) == 0) {
        if (p.find(".LineStyle") != std::string::npos) return "-4142";
        if (p.find(".Weight") != std::string::npos) return "2";
        return "0";
    }
    return "";
}

// Fifteen significant digits hide binary rounding noise, so 50.4 prints as "50.4" and 11.0 as
// "11".
std::string FormatReal(double d)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", d);
    return buf;
}

namespace {

// The whole text has to be consumed: "12.5" passes, while "12a" and "12 " do not.
bool ReadsAsNumber(const std::string& t, double* d)
{
    if (t.empty()) return false;
    char* end = nullptr;
    *d = std::strtod(t.c_str(), &end);
    return end && *end == '\0';
}

}  // namespace

// The result is initialised, not cleared, so it must not own anything on entry. The new string
// belongs to the caller, who frees it with VariantClear.
void PutText(VARIANT* result, const std::string& text)
{
    if (!result) return;
    VariantInit(result);
    result->vt = VT_BSTR;
    result->bstrVal = SysAllocString(Widen(text).c_str());
}

void ToVariant(const std::string& p, const std::string& text, VARIANT* out)
{
    if (!out) return;
    VariantInit(out);
    double d = 0;
    switch (KindOf(p)) {
    case Kind::kBool:
        out->vt = VT_BOOL;
        out->boolVal = text == "True" ? VARIANT_TRUE : VARIANT_FALSE;
        return;
    case Kind::kLong:
        out->vt = VT_I4;
        out->lVal = std::strtol(text.c_str(), nullptr, 10);
        return;
    case Kind::kReal:
        out->vt = VT_R8;
        out->dblVal = std::strtod(text.c_str(), nullptr);
        return;
    case Kind::kText:
        break;
    }
    // Among the text properties only Value2 turns into a number: a stored "12" comes back as VT_R8
    // 12 there, but as a string from any other text property. An empty cell stays VT_EMPTY.
    if (p == "Value2") {
        if (text.empty()) return;  // VT_EMPTY
        if (ReadsAsNumber(text, &d)) {
            out->vt = VT_R8;
            out->dblVal = d;
            return;
        }
    }
    PutText(out, text);
}

// The reverse of ToVariant: the property's kind decides the conversion, and the stored form is
// text. When a conversion fails, the output keeps its old content.
bool FromVariant(const std::string& p, const VARIANT* in, std::string* out)
{
    VARIANT v;
    VariantInit(&v);
    switch (KindOf(p)) {
    case Kind::kBool:
        if (FAILED(VariantChangeType(&v, const_cast<VARIANT*>(in), 0, VT_BOOL))) return false;
        *out = v.boolVal ? "True" : "False";
        return true;
    case Kind::kLong:
        if (FAILED(VariantChangeType(&v, const_cast<VARIANT*>(in), 0, VT_I4))) return false;
        *out = std::to_string(v.lVal);
        return true;
    case Kind::kReal:
        if (FAILED(VariantChangeType(&v, const_cast<VARIANT*>(in), 0, VT_R8))) return false;
        *out = FormatReal(v.dblVal);
        return true;
    case Kind::kText:
        break;
    }
    if (in->vt == VT_EMPTY) {
        out->clear();
        return true;
    }
    // Numeric types meet in one form: I4 5 and R8 5.0 are both stored as "5", which ToVariant can
    // read back as a number.
    if (in->vt == VT_R8 || in->vt == VT_R4 || in->vt == VT_I4 || in->vt == VT_I2 || in->vt == VT_INT) {
        if (FAILED(VariantChangeType(&v, const_cast<VARIANT*>(in), 0, VT_R8))) return false;
        *out = FormatReal(v.dblVal);
        return true;
    }
    if (FAILED(VariantChangeType(&v, const_cast<VARIANT*>(in), 0, VT_BSTR))) return false;
    *out = Narrow(v.bstrVal);
    // Only this branch leaves an allocated string in v; the boolean and numeric conversions above
    // own nothing and need no clearing.
    VariantClear(&v);
    return true;
}

// The type tag keeps apart calls that pass the same value differently, such as "I2:1" and "I4:1".
// VARIANT_TRUE shows as "BOOL:-1". Types without a case, including by-reference ones, appear by
// number: VT_BYREF | VT_I4 is "VT16387".
std::string Describe(const VARIANT* v)
{
    switch (v->vt) {
    case VT_EMPTY: return "EMPTY";
    case VT_NULL: return "NULL";
    case VT_I2: return "I2:" + std::to_string(v->iVal);
    case VT_I4: return "I4:" + std::to_string(v->lVal);
    case VT_INT: return "INT:" + std::to_string(v->intVal);
    case VT_UI4: return "UI4:" + std::to_string(v->ulVal);
    case VT_R8: return "R8:" + FormatReal(v->dblVal);
    case VT_BOOL: return "BOOL:" + std::to_string(v->boolVal);
    case VT_BSTR: return "BSTR:" + Narrow(v->bstrVal);
    case VT_DISPATCH: return "DISPATCH";
    case VT_ERROR: return "ERROR";
    default: return "VT" + std::to_string(v->vt);
    }
}

// ---- arguments ----

HRESULT ArgLong(VARIANT* v, long* out)
{
    // The conversion goes to a temporary, so the caller's variant and, on failure, the output stay
    // unchanged. Any failure is reported as a type mismatch. ArgReal and ArgBool work the same
    // way.
    VARIANT t;
    VariantInit(&t);
    if (FAILED(VariantChangeType(&t, v, 0, VT_I4))) return DISP_E_TYPEMISMATCH;
    *out = t.lVal;
    return S_OK;
}

HRESULT ArgReal(VARIANT* v, double* out)
{
    VARIANT t;
    VariantInit(&t);
    if (FAILED(VariantChangeType(&t, v, 0, VT_R8))) return DISP_E_TYPEMISMATCH;
    *out = t.dblVal;
    return S_OK;
}

HRESULT ArgBool(VARIANT* v, bool* out)
{
    VARIANT t;
    VariantInit(&t);
    if (FAILED(VariantChangeType(&t, v, 0, VT_BOOL))) return DISP_E_TYPEMISMATCH;
    *out = t.boolVal != 0;
    return S_OK;
}

// Unlike the other argument readers this one converts nothing: a number passed where text is
// expected is a type mismatch.
HRESULT ArgText(VARIANT* v, std::string* out)
{
    if (v->vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
    *out = Narrow(v->bstrVal);
    return S_OK;
}

// Takes over the caller's reference. It moves into the result, or is released when the caller
// wants no result, so the object must not be released again after this call.
void PutDispatch(VARIANT* result, IDispatch* object)
{
    if (!result) {
        object->Release();
        return;
    }
    VariantInit(result);
    result->vt = VT_DISPATCH;
    result->pdispVal = object;
}

// ---- the dispatch base ----

Disp::Disp(std::string label) : label_(std::move(label)) { ++S().live; }

// The count spans all Disp objects, so the hook runs when the last one of any kind is gone.
Disp::~Disp()
{
    if (--S().live == 0 && S().lastHook) S().lastHook();
}

HRESULT Disp::QueryInterface(REFIID iid, void** out)
{
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG Disp::AddRef() { return ++refs_; }

ULONG Disp::Release()
{
    // The count is copied first because refs_ no longer exists after the delete.
    ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
}

HRESULT Disp::GetTypeInfoCount(UINT* count)
{
    // Reporting no type information leaves callers to bind late, through GetIDsOfNames and Invoke.
    if (count) *count = 0;
    return S_OK;
}

HRESULT Disp::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }

namespace {

std::string LocaleText(LCID lcid)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%lx", static_cast<unsigned long>(lcid));
    return buf;
}

// The death and delay switches; false when the call must fail as a lost server.
bool Alive()
{
    Session& s = S();
    // Death is lasting: every later call fails here, uncounted, until Configure resets the
    // session.
    if (s.dead) return false;
    ++s.calls;
    // With dieAfter = 2 the first two calls work and the third finds the server dead; a negative
    // value turns this off. Name lookups count as calls too, so reading a property by name takes
    // two.
    if (s.options.dieAfter >= 0 && s.calls > s.options.dieAfter) {
        s.dead = true;
        // Journalled before the hook runs, so the line is recorded whatever the hook does.
        WriteJournal("server\tdied\t\t\t");
        if (s.deathHook) s.deathHook();
        return false;
    }
    if (s.options.delayMs > 0) Sleep(s.options.delayMs);
    return true;
}

}  // namespace

// An id is the name's position in Names() plus one, and Invoke turns it back the same way, so an
// object's list must keep its order between the two calls.
HRESULT Disp::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids)
{
    if (!names || !ids || count == 0) return E_INVALIDARG;
    std::string name = Narrow(names[0]);
    // Written before the Alive check, so the journal also shows the call that finds the server
    // dead.
    WriteJournal(label_ + "\t" + name + "\tnames\t\t" + LocaleText(lcid));
    if (!Alive()) return RPC_E_DISCONNECTED;
    HRESULT hr = S_OK;
    const std::vector<std::string>& known = Names();
    for (UINT i = 0; i < count; ++i) {
        std::string n = Narrow(names[i]);
        ids[i] = DISPID_UNKNOWN;
        // Only the first entry is a member name; those after it name arguments, which are not
        // supported and therefore stay unknown.
        for (size_t k = 0; k < known.size() && i == 0; ++k)
            if (lstrcmpiA(known[k].c_str(), n.c_str()) == 0) ids[i] = static_cast<DISPID>(k + 1);
        if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

HRESULT Disp::Invoke(DISPID id, REFIID, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                     EXCEPINFO*, UINT*)
{
    const std::vector<std::string>& known = Names();
    // An id outside the list is journalled as its number and refused further down, after the call
    // has been recorded and counted.
    std::string name = id >= 1 && static_cast<size_t>(id) <= known.size() ? known[id - 1] : std::to_string(id);
    // Flags can be combined: a call marked both method and property get counts as a method.
    Call call = (flags & DISPATCH_PROPERTYPUT) ? Call::kPut : (flags & DISPATCH_METHOD) ? Call::kMethod : Call::kGet;
    std::vector<VARIANT*> args;
    UINT n = params ? params->cArgs : 0;
    // COM passes arguments last first. Walking backwards puts the first argument at args[0] and,
    // for a put, the new value at the end. The pointers refer to the caller's own variants.
    for (UINT i = n; i > 0; --i) args.push_back(&params->rgvarg[i - 1]);
    std::string line = label_ + "\t" + name + "\t" +
                       (call == Call::kPut ? "put" : call == Call::kMethod ? "call" : "get") + "\t";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) line += '|';
        line += Describe(args[i]);
    }
    WriteJournal(line + "\t" + LocaleText(lcid));
    if (!Alive()) return RPC_E_DISCONNECTED;
    if (result) VariantInit(result);
    if (id < 1 || static_cast<size_t>(id) > known.size()) return DISP_E_MEMBERNOTFOUND;
    if (call == Call::kPut) {
        // A property put must carry exactly one named argument, DISPID_PROPERTYPUT, which marks
        // the new value; other kinds of call may have none.
        if (!params || params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_PARAMNOTFOUND;
        if (n < 1) return DISP_E_BADPARAMCOUNT;
    } else if (params && params->cNamedArgs) {
        return DISP_E_NONAMEDARGS;
    }
    return Member(name, call, args, result);
}

// ---- workbook text ----

bool ReadBook(const std::string& path, Book* book)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    // Finds the sheet or appends a new one, so sheets keep the order in which the file first
    // mentions them.
    auto sheetNamed = [&](const std::string& name) {
        for (const SheetPtr& s : book->sheets)
            if (s->name == name) return s;
        auto s = std::make_shared<SheetData>();
        s->name = name;
        book->sheets.push_back(s);
        return s;
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string part;
        while (std::getline(ss, part, '\t')) f.push_back(part);
        // Reading up to tabs yields no last field when the line ends in a tab, so a row with an
        // empty value arrives with three fields and gets its empty fourth one here.
        if (f.size() < 3) continue;
        if (f.size() < 4) f.push_back("");
        const std::string &sheet = f[0], &address = f[1], &prop = f[2], &value = f[3];
        // Rows without a sheet name describe the workbook itself.
        if (sheet.empty()) {
            if (prop == "Password") book->password = value;
            if (prop == "WriteResPassword") book->writePassword = value;
            if (prop == "InUse") book->inUse = value == "True";
            continue;
        }
        SheetPtr s = sheetNamed(sheet);
        if (address.empty()) {
            // A Name row stores nothing, but looking the sheet up above has already created it, so
            // a sheet with no other rows still exists.
            if (prop != "Name") s->props[prop] = value;
            continue;
        }
        if (prop == "ColumnWidth" || prop == "Width") {
            Area a;
            double w = std::strtod(value.c_str(), nullptr);
            // Widths are held in points. ColumnWidth comes in characters and is scaled, while
            // Width, the form WriteBook writes, is taken as it is.
            if (prop == "ColumnWidth") w = w * kPointsPerChar;
            // The address is bare column letters; adding a row number lets ParseArea read it, "C"
            // as "C1".
            if (ParseArea(address + "1", &a)) s->widths[a.c1] = w;
            continue;
        }
        if (prop == "RowHeight" || prop == "Height") {
            s->heights[std::atoi(address.c_str())] = std::strtod(value.c_str(), nullptr);
            continue;
        }
        Area a;
        if (!ParseArea(address, &a)) continue;
        if (prop == "MergeCells") {
            if (value == "True") s->merges.push_back(a);
            continue;
        }
        // A range gives each of its cells a copy of the value: "A1:B2" sets four cells. A later
        // row for the same cell and property replaces the earlier one.
        for (int r = a.r1; r <= a.r2; ++r)
            for (int c = a.c1; c <= a.c2; ++c) s->cells[{r, c}][prop] = value;
    }
    return true;
}

bool ReadsAsFormula(const std::string& text)
{
    // A lone sign such as "=" or "-" is plain text.
    if (text.size() < 2) return false;
    const char c = text[0];
    if (c == '=' || c == '@') return true;
    if (c != '+' && c != '-') return false;
    // A number Excel reads: digits with thousands commas, a point, an exponent, a percent.
    size_t i = 1;
    // Commas are passed over but do not count as digits. "-1,234.5e3%" is read to its end and is a
    // number; "-A1" has no digit and "-5+A1" stops at the second sign, so both are formulas.
    bool digit = false;
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == ',')) digit |= text[i++] != ',';
    if (i < text.size() && text[i] == '.') ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) digit = true, ++i;
    if (digit && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const size_t k = j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        // The exponent is accepted only with digits: in "-1e" the position stays at the e, text is
        // left over, and the result is a formula.
        if (j > k) i = j;
    }
    if (i < text.size() && text[i] == '%') ++i;
    return !(digit && i == text.size());
}

HRESULT Prompt(const std::string& kind, const std::string& path)
{
    // Recorded before the wait, so the prompt is in the journal even if the caller gives up while
    // it blocks. The call then fails as an Excel exception would.
    WriteJournal("prompt\t" + kind + "\t\t" + path + "\t");
    Sleep(kPromptMs);
    return DISP_E_EXCEPTION;
}

// Writes the rows ReadBook reads, replacing any earlier file of that name. Nothing is written
// without an output directory or when the file cannot be opened.
void WriteBook(const Book& book)
{
    const std::string& dir = S().options.outDir;
    if (dir.empty()) return;
    std::ofstream out(dir + "\\" + book.name + ".txt", std::ios::binary | std::ios::trunc);
    if (!out) return;
    for (const SheetPtr& s : book.sheets) {
        // Written for every sheet, so one without cells or properties survives being read back.
        out << s->name << "\t\tName\t" << s->name << "\n";
        for (const auto& [p, v] : s->props) out << s->name << "\t\t" << p << "\t" << v << "\n";
        for (const auto& [c, w] : s->widths) out << s->name << "\t" << ColumnLetters(c) << "\tWidth\t" << FormatReal(w) << "\n";
        for (const auto& [r, h] : s->heights) out << s->name << "\t" << r << "\tHeight\t" << FormatReal(h) << "\n";
        for (const Area& m : s->merges) out << s->name << "\t" << AreaText(m) << "\tMergeCells\tTrue\n";
        // Cell keys are row first, then column, so the parts are swapped for the address: {3, 28}
        // is written as "AB3".
        for (const auto& [rc, props] : s->cells)
            for (const auto& [p, v] : props)
                out << s->name << "\t" << ColumnLetters(rc.second) << rc.first << "\t" << p << "\t" << v << "\n";
    }
}

}  // namespace xlstandin
