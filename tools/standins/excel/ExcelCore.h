// Inside the stand-in: the session (workbooks, journal, switches), the workbook data and
// the IDispatch base that every stand-in object derives from.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ExcelModel.h"

namespace xlstandin {

using Props = std::map<std::string, std::string>;

// Column widths: points per character of ColumnWidth (a 100-pixel column is 11.88
// characters and 75 points); the default column is 48 points wide, a row 15 high.
constexpr double kPointsPerChar = 0.75 / 0.1188;
constexpr double kDefaultWidth = 48.0;
constexpr double kDefaultHeight = 15.0;

// Rectangle of cells, both ends included, 1-based.
struct Area {
    int c1 = 1, r1 = 1, c2 = 1, r2 = 1;
    bool Contains(int c, int r) const { return c >= c1 && c <= c2 && r >= r1 && r <= r2; }
    bool Meets(const Area& o) const { return c1 <= o.c2 && o.c1 <= c2 && r1 <= o.r2 && o.r1 <= r2; }
    bool operator==(const Area& o) const { return c1 == o.c1 && r1 == o.r1 && c2 == o.c2 && r2 == o.r2; }
};

struct SheetData {
    std::string name;
    std::map<std::pair<int, int>, Props> cells;  // (row, column)
    Props props;                                 // PageSetup.*, DisplayPageBreaks, Picture*
    std::map<int, double> widths;                // column -> points
    std::map<int, double> heights;               // row -> points
    std::vector<Area> merges;
    int pictures = 0;
};

struct Book {
    std::string name;
    std::string password;
    std::string writePassword;  // WriteResPassword: read-write only with it
    bool inUse = false;         // another user has it open
    std::vector<std::shared_ptr<SheetData>> sheets;
    int scrollRow = 1, scrollColumn = 1;
};
using BookPtr = std::shared_ptr<Book>;
using SheetPtr = std::shared_ptr<SheetData>;

struct Session {
    Options options;
    std::vector<std::string> journal;
    long live = 0;
    long calls = 0;
    bool dead = false;
    bool quit = false;
    bool visible = false;
    long security = 1;
    bool alerts = true;  // DisplayAlerts
    long windowState = -4143;
    int added = 0;
    std::vector<BookPtr> books;
    void (*lastHook)() = nullptr;
    void (*deathHook)() = nullptr;
    HWND window = nullptr;
};
Session& S();

void WriteJournal(const std::string& line);

// Workbook text.
bool ReadBook(const std::string& path, Book* book);
void WriteBook(const Book& book);
// "B2" -> column 2, row 2; "B2:D3"; "$A$1". False for anything else.
bool ParseArea(const std::string& text, Area* area);
std::string AreaText(const Area& a);
std::string ColumnLetters(int column);

// Whether Excel takes a text put into Formula as a formula: "=" or "@" and more, or "+"
// or "-" before anything but a number; an apostrophe first keeps any text a text.
bool ReadsAsFormula(const std::string& text);

// Excel's modal prompt that a hidden Excel shows and nobody answers (a password, a file in
// use): journalled, then the call waits as Excel would, until kPromptMs have passed, and
// fails as a cancelled prompt.
constexpr DWORD kPromptMs = 30000;
HRESULT Prompt(const std::string& kind, const std::string& path);

// Default values and types of cell properties.
enum class Kind { kText, kBool, kReal, kLong };
Kind KindOf(const std::string& property);
std::string DefaultOf(const std::string& property);
// Text -> VARIANT of the property's kind; Value2 is a number when it reads as one.
void ToVariant(const std::string& property, const std::string& text, VARIANT* out);
// VARIANT -> stored text; false when it cannot be converted.
bool FromVariant(const std::string& property, const VARIANT* in, std::string* out);
std::string Describe(const VARIANT* v);
std::string FormatReal(double d);

enum class Call { kMethod, kGet, kPut };

// The IDispatch of every stand-in object: member names to ids, the journal, the switches
// (death, delay), arguments turned into the member's order.
class Disp : public IDispatch {
public:
    explicit Disp(std::string label);
    virtual ~Disp();
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID lcid,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID lcid, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO*, UINT*) override;

protected:
    // Member names; the id of a name is its index + 1.
    virtual const std::vector<std::string>& Names() const = 0;
    // args in the member's own order (for a put, the value last).
    virtual HRESULT Member(const std::string& name, Call call, std::vector<VARIANT*>& args,
                           VARIANT* result) = 0;
    std::string label_;

private:
    ULONG refs_ = 1;
};

// Argument helpers: DISP_E_TYPEMISMATCH when the value cannot be had.
HRESULT ArgLong(VARIANT* v, long* out);
HRESULT ArgText(VARIANT* v, std::string* out);
HRESULT ArgReal(VARIANT* v, double* out);
HRESULT ArgBool(VARIANT* v, bool* out);
void PutDispatch(VARIANT* result, IDispatch* object);  // takes the reference
void PutText(VARIANT* result, const std::string& text);

IDispatch* NewWorkbooks();
IDispatch* NewWorkbook(BookPtr book);
IDispatch* NewWorksheet(BookPtr book, SheetPtr sheet);
IDispatch* NewRange(BookPtr book, SheetPtr sheet, Area area);

}  // namespace xlstandin
