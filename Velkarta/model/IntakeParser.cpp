#include "IntakeParser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "CodeList.h"
#include "ZCsvFile.h"
#include "ZDateText.h"
#include "ZSjisText.h"
#include "ZStringListX.h"

namespace {

// The field rows that fill a parsed row, in the row's order.
constexpr TorikomiField kUsedFields[INTAKE_COLUMN_COUNT] = {
    TORIKOMI_CODE, TORIKOMI_DATE, TORIKOMI_OPEN, TORIKOMI_HIGH, TORIKOMI_LOW, TORIKOMI_CLOSE, TORIKOMI_VOLUME,
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trimmed(const char* text)
{
    const char* b = text;
    while (*b && IsBlank(*b)) ++b;
    const char* e = b + std::strlen(b);
    while (e > b && IsBlank(e[-1])) --e;
    return std::string(b, e);
}

// 1-based column of each used field; 0 where the layout maps none.
std::array<int, INTAKE_COLUMN_COUNT> ColumnNumbers(const TorikomiLayout& layout, const std::vector<const char*>& titles)
{
    std::array<int, INTAKE_COLUMN_COUNT> numbers{};
    for (int i = 0; i < INTAKE_COLUMN_COUNT; ++i) {
        const int field = kUsedFields[i];
        if (!layout.byTitle) {
            numbers[i] = ConvertRetsuToNumber(layout.columns[field].c_str());
            continue;
        }
        for (size_t c = 0; c < titles.size(); ++c) {
            if (layout.titles[field] == titles[c]) {
                numbers[i] = static_cast<int>(c) + 1;
                break;
            }
        }
    }
    return numbers;
}

bool AllEmpty(const std::vector<const char*>& cells)
{
    for (const char* c : cells)
        if (!Trimmed(c).empty()) return false;
    return true;
}

// A file of any origin: a long cell is cut, an unclosed quote is a plain byte and a line
// that cannot be held is left out, so one bad line spoils only itself; with "なし" a
// quote is an ordinary byte. `bad` hears of each line left out, in its place; `cut`,
// when given, says during each row which of its cells were cut.
int ReadRows(const TorikomiLayout& layout, const char* path, const CsvRowFunction& row,
             const std::function<void()>& bad, CsvReadNote* note, std::vector<bool>* cut = nullptr)
{
    const bool quoted = layout.quote == "\"" || layout.quote == "'";
    CsvForm form;
    form.sep = layout.tab ? '\t' : ',';
    form.quote = quoted ? layout.quote[0] : '\0';
    form.dropStrayQuotes = quoted;
    form.longField = CsvLongField::Cut;
    form.badRow = [&bad](CsvTrouble) { bad(); };
    form.cutFields = cut;
    return ForEachCsvRow(path, layout.charset.c_str(), form, row, note);
}

// A code cell that a code list can hold: not empty, not too long, and without the line
// breaks and separators of quotes that paired up across lines.
bool IsCode(const char* code)
{
    if (!code || Trimmed(code).empty() || std::strlen(code) > kCodeMaxBytes) return false;
    // None of these bytes is ever the trail byte of a character.
    return std::strpbrk(code, "\r\n,\t") == nullptr;
}

// The year, month and day separators of the Japanese date forms become hyphens, the day
// mark goes, and a full-width dash is a hyphen; walked by character, since the dash's
// second byte is a backslash.
std::string HyphenatedDate(const char* text)
{
    std::string out;
    for (const char* p = text; *p; p = sjis::Next(p)) {
        const size_t n = sjis::CharLen(p);
        const std::string ch(p, n);
        if (ch == "/" || ch == "年" || ch == "月" || ch == "―")
            out += '-';
        else if (ch != "日")
            out += ch;
    }
    return out;
}

}  // namespace

bool NormaliseIntakeDate(const char* text, std::string& out)
{
    if (!text) return false;
    const std::string hyphenated = Trimmed(HyphenatedDate(text).c_str());
    int year = 0, month = 0, day = 0;
    if (!ParseDateText(hyphenated.c_str(), '-', &year, &month, &day)) return false;
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
    out = date;
    return true;
}

std::string IntakeNumberText(const char* cell, const std::string& zeroText)
{
    const std::string trimmed = Trimmed(cell ? cell : "");
    if (trimmed.empty()) return "0";
    if (!zeroText.empty() && (zeroText == cell || zeroText == trimmed)) return "0";
    std::string out;
    for (char c : trimmed)
        if (c != ',') out += c;
    return out;
}

IntakeCount ForEachIntakeRow(const TorikomiLayout& layout, const char* path,
                             const std::function<void(const IntakeRow& row, int line, int lines)>& row)
{
    IntakeCount count;
    // The file is read twice a block at a time, so its size costs no memory: first to
    // count its lines for the progress and to find a file that cannot be read before
    // any row goes out, then for the rows.
    int total = 0;
    CsvReadNote note;
    const auto line = [&total] { ++total; };
    if (ReadRows(layout, path, [&line](const std::vector<const char*>&) { line(); }, line, &note) != 1) {
        count.readable = false;
        count.failed = note.failed;
        return count;
    }
    count.looseLineEnds = note.looseLineEnds;
    const int start = TorikomiDataStartRow(layout.dataStart);
    const int lines = total >= start ? total - start + 1 : 0;

    std::array<int, INTAKE_COLUMN_COUNT> columns{};
    IntakeRow parsed;
    int number = 0;
    const auto bad = [&] {
        if (++number >= start) ++count.skipped;
    };
    std::vector<bool> cut;
    const int read = ReadRows(layout, path, [&](const std::vector<const char*>& cells) {
        if (++number == 1) columns = ColumnNumbers(layout, cells);
        if (number < start) return;
        auto cell = [&](int column) -> const char* {
            const int n = columns[column];
            return n >= 1 && n <= static_cast<int>(cells.size()) ? cells[n - 1] : nullptr;
        };
        // A cell the row is read from that was longer than a cell holds would be read as
        // what is left of it: 300 digits as 259 of them.
        const bool anyCut = std::any_of(columns.begin(), columns.end(), [&](int n) {
            return n >= 1 && static_cast<size_t>(n) <= cut.size() && cut[static_cast<size_t>(n) - 1];
        });
        const char* code = cell(INTAKE_CODE);
        if (anyCut || AllEmpty(cells) || !IsCode(code) || !cell(INTAKE_DATE) ||
            !NormaliseIntakeDate(cell(INTAKE_DATE), parsed[INTAKE_DATE])) {
            ++count.skipped;
            return;
        }
        parsed[INTAKE_CODE] = code;
        for (int c = INTAKE_OPEN; c <= INTAKE_VOLUME; ++c)
            parsed[c] = cell(c) ? IntakeNumberText(cell(c), layout.zeroText) : std::string();
        ++count.rows;
        row(parsed, std::min(number - start + 1, lines), lines);
    }, bad, &note, &cut);
    // A file that changed between the readings and no longer reads.
    if (read != 1) {
        count.readable = false;
        count.failed = note.failed;
    }
    return count;
}

IntakeCount ReadTorikomiCsv(const TorikomiLayout& layout, const char* path, ZStringListXList* rows)
{
    return ForEachIntakeRow(layout, path, [rows](const IntakeRow& parsed, int, int) {
        ZStringListX* out = rows->CreateZStringListX();
        for (const std::string& text : parsed) out->CreateElm(text.c_str(), text.size());
    });
}
