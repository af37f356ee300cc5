#include "ReferenceFiles.h"

#include <cstdio>
#include <cstdlib>

#include "ZCsvFile.h"
#include "ZDateText.h"
#include "ZSjisText.h"

namespace {

// A line that is blank: every field of it empty (an empty line, a line of commas).
bool Blank(const std::vector<const char*>& fields)
{
    for (const char* field : fields)
        if (*field) return false;
    return true;
}

std::string Numbered(int line, const std::string& text) { return std::to_string(line) + "行目 " + text; }

// A row left out by the reader (a field past 259 bytes, too many fields): its text is
// not kept, only its place.
std::string Unreadable(int line) { return Numbered(line, "(読めない行)"); }

// Reads a file of either kind row by row in the list form, whose rows bad in any way are
// left out: those are refused as the lines they are, blank lines passed over, and every
// other row handed to `row` with its line number. The caller drops what a file refused
// whole gave before its fault.
template <class Row>
void ReadListFile(const char* path, const char* encoding, ReferenceFileRead& out, Row row)
{
    int line = 0;
    CsvForm form = CsvListForm();
    form.badRow = [&line, &out](CsvTrouble) { out.refused.Add(Unreadable(++line)); };
    CsvReadNote note;
    const int result = ForEachCsvRow(path, encoding, form,
                                     [&](const std::vector<const char*>& fields) {
                                         ++line;
                                         if (!Blank(fields)) row(line, fields);
                                     },
                                     &note);
    out.read = result == 1;
    out.tooLarge = note.failed == CsvTrouble::ManyFields;
    out.crLineEnds = note.failed == CsvTrouble::LineEnds;
}

// What the log says after the file's name when the file was refused whole for its size.
const char kTooLarge[] = " は行が多すぎるため使いませんでした";

}  // namespace

const char kCrLineEndsReason[] = "行末が CR だけのため行に分けられません";

std::string CrLineEndsRefusal(const std::string& file)
{
    return file + " を使いませんでした（" + kCrLineEndsReason + "。読める行末は CR LF と LF です）";
}

int MarketDayHorizon(long long now)
{
    char text[16] = "";
    formatDate(now, "%Y%m%d", text, sizeof text);
    const int today = std::atoi(text);
    int y = today / 10000 + 1, m = today / 100 % 100, d = today % 100;
    if (m == 2 && d == 29) d = 28;
    return y * 10000 + m * 100 + d;
}

std::string DayText(int yyyymmdd)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100);
    return text;
}

MarketDayRead ReadMarketDayFile(const char* path, int horizon, MarketDayOrder order)
{
    MarketDayRead out;
    out.horizon = horizon;
    const bool ascending = order == MarketDayOrder::Ascending;
    ReadListFile(path, "Shift-JIS", out, [&out, horizon, ascending](int line, const std::vector<const char*>& fields) {
        const int day = ConvertCarenderToInt(fields[0], '-');
        if (!day) out.refused.Add(Numbered(line, fields[0]));
        else if (day > horizon) ++out.pastHorizon;
        else if (ascending && !out.days.empty() && day <= out.days.back()) ++out.notLater;
        else out.days.push_back(day);
    });
    if (!out.read) out.days = {};
    return out;
}

std::string MarketDayLogLine(const MarketDayRead& read, const char* path)
{
    const std::string file = std::string("営業日ファイル ") + sjis::NamePart(path ? path : "");
    if (read.tooLarge) return file + kTooLarge;
    if (read.crLineEnds) return CrLineEndsRefusal(file);
    std::string text = read.refused.Summary(file + " の日付でない行");
    auto leftOut = [&text, &file](const std::string& what, size_t count) {
        if (!count) return;
        if (!text.empty()) text += "、";
        text += file + " の" + what + " " + std::to_string(count) + " 件は使いません";
    };
    leftOut(" " + DayText(read.horizon) + " より先の日付", read.pastHorizon);
    leftOut("前の日付より後でない日付", read.notLater);
    return text;
}

SplitRead ReadSplitFile(const char* path)
{
    SplitRead out;
    ReadListFile(path, "UTF-8", out, [&out](int line, const std::vector<const char*>& fields) {
        const int day = fields.size() >= 3 ? ConvertCarenderToInt(fields[0], '-') : 0;
        if (day && *fields[1] && *fields[2]) {
            out.splits.push_back({DayText(day), fields[1], fields[2]});
            return;
        }
        std::string text = fields[0];
        for (size_t i = 1; i < fields.size() && i < 3; ++i) text += std::string(",") + fields[i];
        out.refused.Add(Numbered(line, text));
    });
    if (!out.read) out.splits = {};
    return out;
}

std::string SplitLogLine(const SplitRead& read, const char* path)
{
    const std::string file = std::string("分割ファイル ") + sjis::NamePart(path ? path : "");
    if (read.tooLarge) return file + kTooLarge;
    if (read.crLineEnds) return CrLineEndsRefusal(file);
    return read.refused.Summary(file + " の日付・コード・比率のそろわない行");
}
