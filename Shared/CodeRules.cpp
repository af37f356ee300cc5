#include "CodeRules.h"

#include <cstdio>
#include <cstring>

#include "ReferenceFiles.h"
#include "ZCsvFile.h"
#include "ZFileExists.h"
#include "ZSjisText.h"
#include "ZStringListX.h"

void MakeDownloadTicker(const char* code, const char* market, char* out)
{
    static const struct {
        const char* code;
        const char* ticker;
    } indexCodes[] = {{"0001", "^N225"}, {"0002", "^TOPX"}, {"DJI", "^DJI"}, {"NSD", "^IXIC"}};
    static const char* const indexMarkets[] = {"指数", "米国指数", "海外指数", "東証指数", "大証指数"};
    static const struct {
        const char* market;
        const char* suffix;
    } exchanges[] = {{"福証", ".F"}, {"名証", ".N"}, {"札証", ".S"}};

    if (!code) code = "";
    if (!market) market = "";
    for (const auto& i : indexCodes)
        if (strcmp(code, i.code) == 0) {
            snprintf(out, 64, "%s", i.ticker);
            return;
        }
    for (const char* m : indexMarkets)
        if (strcmp(market, m) == 0) {
            sjis::Copy(out, 64, code);
            return;
        }
    const char* suffix = ".T";
    for (const auto& x : exchanges)
        if (strcmp(market, x.market) == 0) suffix = x.suffix;
    const size_t n = sjis::Copy(out, 64 - strlen(suffix), code);
    strcpy(out + n, suffix);
}

bool IsCodeListTitle(const char* text)
{
    if (!text || !text[0] || _stricmp(text, "code") == 0) return true;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        if (!((*p >= '0' && *p <= '9') || (*p >= 'A' && *p <= 'Z'))) return true;
    return false;
}

CodeListRead ForEachCodeListRow(const char* path, const std::function<void(const CodeListRow&)>& fn, bool withTitle)
{
    if (!path) return CodeListRead::Unreadable;
    // A file that cannot be looked at (-1) is left to the read, which says why.
    if (ZFileBytes(path) > static_cast<long long>(kCodeListMaxBytes)) return CodeListRead::TooManyBytes;
    // The list comes from a server or the user: a long field is cut, not the end of the
    // list, and lines end in CR LF or LF as the system that wrote it ends them.
    CsvForm form;
    form.longField = CsvLongField::Cut;
    form.lineEnds = CsvLineEnds::CrLfOrLf;
    // A list of more fields than any code list has is refused whole, before a row is
    // handed on: rows of commas must not become hundreds of thousands of entries.
    form.maxCells = kCsvMaxListCells;
    // The first pass only counts: a list of more codes than any market has is refused
    // whole, as a list of too many fields is.
    size_t rows = 0;
    bool titled = false;
    CsvReadNote note;
    const int counted = ForEachCsvRow(path, "UTF-8", form, [&](const std::vector<const char*>& cells) {
        if (rows++ == 0) titled = !cells.empty() && IsCodeListTitle(cells[0]);
    }, &note);
    if (counted != 1) {
        if (note.failed == CsvTrouble::ManyFields) return CodeListRead::TooManyFields;
        return note.failed == CsvTrouble::LineEnds ? CodeListRead::CrLineEnds : CodeListRead::Unreadable;
    }
    if (rows - (titled ? 1 : 0) > kCodeListMaxCodes) return CodeListRead::TooManyCodes;
    // The file may grow between the passes: no more rows are handed on than were counted.
    size_t row = 0;
    const int read = ForEachCsvRow(path, "UTF-8", form, [&](const std::vector<const char*>& cells) {
        if (row++ >= rows) return;
        auto cell = [&cells](size_t n) { return n <= cells.size() ? cells[n - 1] : nullptr; };
        const CodeListRow fields{cell(1), cell(2), cell(3), cell(4)};
        const bool title = row == 1 && fields.code && IsCodeListTitle(fields.code);
        if (!title || withTitle) fn(fields);
    });
    return read == 1 ? CodeListRead::Read : CodeListRead::Unreadable;
}

std::string CodeListRefusal(const char* path, CodeListRead how)
{
    char reason[96];
    if (how == CodeListRead::CrLineEnds)
        snprintf(reason, sizeof reason, "%s", kCrLineEndsReason);
    else if (how == CodeListRead::TooManyCodes)
        snprintf(reason, sizeof reason, "銘柄が %u 件を超えています", static_cast<unsigned>(kCodeListMaxCodes));
    else if (how == CodeListRead::TooManyFields)
        snprintf(reason, sizeof reason, "項目が %u 個を超えています", static_cast<unsigned>(kCsvMaxListCells));
    else if (how == CodeListRead::TooManyBytes)
        snprintf(reason, sizeof reason, "ファイルが %s バイトを超えています",
                 std::to_string(kCodeListMaxBytes).c_str());
    else
        return "";
    return std::string("銘柄コードのCSVファイルを読み込みませんでした（") + reason + "）: " + (path ? path : "");
}
