// Seeds the chart program's development profile with sample data, so that `make run` and
// `make screenshot` show a chart on a fresh machine: four made-up codes with daily bars
// from 2010 to yesterday, market days three months ahead, a split, the Ichimoku lines and
// a note saying how to remove it all. It writes only into a profile without prices and
// without a code list; the tests never run it.
#include <windows.h>
#include <shlobj.h>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "ZCodeConv.h"
#include "ZFileFolder.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"
#include "model/KabukaDb.h"
#include "tools/standins/downloaders/SampleSeries.h"

namespace {

// The names of the store program's sample codes (tools/standins/downloaders), whose
// prices are the same series.
const char* const kNames[4] = {"見本銘柄A（架空データ）", "見本銘柄B（架空データ）", "見本銘柄C（架空データ）",
                               "見本銘柄D（架空データ）"};

std::string ProfileFolder()
{
    char appData[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
    return std::string(appData) + "\\Velkarta";
}

std::string Utf8(const std::string& sjis)
{
    std::string out(sjis.size() * 3 + 1, '\0');
    ConvSJIStoUTF(sjis.c_str(), out.data(), out.size());
    out.resize(strlen(out.c_str()));
    return out;
}

bool Write(const std::string& path, const std::string& bytes)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return fclose(f) == 0 && ok;
}

std::string Day(const struct tm& t)
{
    char text[16];
    snprintf(text, sizeof text, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

// Weekdays from 2010-01-04 up to `months` months after today (0: up to yesterday).
std::vector<std::string> Weekdays(int monthsAhead)
{
    __time64_t now = _time64(nullptr);
    struct tm end {};
    _localtime64_s(&end, &now);
    end.tm_hour = 12;
    if (monthsAhead) end.tm_mon += monthsAhead;
    else end.tm_mday -= 1;
    end.tm_isdst = -1;
    _mktime64(&end);
    const std::string last = Day(end);
    std::vector<std::string> days;
    struct tm t {};
    t.tm_year = 110;
    t.tm_mon = 0;
    t.tm_mday = 4;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    for (_mktime64(&t); Day(t) <= last; ++t.tm_mday, _mktime64(&t))
        if (t.tm_wday != 0 && t.tm_wday != 6) days.push_back(Day(t));
    return days;
}

bool PricesPresent(sqlite3* db)
{
    ZSqlStatement st(db, "SELECT count(*) FROM kabukadb;");
    return st && sqlite3_step(st.get()) == SQLITE_ROW && sqlite3_column_int64(st.get(), 0) > 0;
}

// The sample series up to yesterday, as traded, in one transaction.
bool WriteBars(sqlite3* db, const std::string& lastDay)
{
    if (sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    ZSqlStatement st(db, "INSERT OR REPLACE INTO kabukadb (code,date,open,high,low,close,volume) VALUES (?,?,?,?,?,?,?);");
    bool ok = static_cast<bool>(st);
    for (const char* code : sample::kCodes) {
        for (const sample::Bar& bar : sample::Series(code, lastDay)) {
            if (!ok) break;
            sqlite3_reset(st.get());
            sqlite3_bind_text(st.get(), 1, code, -1, SQLITE_STATIC);
            sqlite3_bind_text(st.get(), 2, bar.date.c_str(), -1, SQLITE_TRANSIENT);
            const double prices[4] = {bar.open, bar.high, bar.low, bar.close};
            for (int i = 0; i < 4; ++i) sqlite3_bind_double(st.get(), 3 + i, prices[i]);
            sqlite3_bind_int64(st.get(), 7, bar.volume);
            ok = sqlite3_step(st.get()) == SQLITE_DONE;
        }
    }
    sqlite3_exec(db, ok ? "COMMIT;" : "ROLLBACK;", nullptr, nullptr, nullptr);
    return ok;
}

bool WriteFiles(const std::string& root)
{
    // As on the data server: one row per code, no title row (a title row would be listed
    // as a code of its own).
    std::string codes;
    for (int i = 0; i < 4; ++i) codes += Utf8(std::string(sample::kCodes[i]) + "," + kNames[i] + ",見本,見本\r\n");
    std::string days;
    for (const std::string& d : Weekdays(3)) days += d + "\r\n";
    // The analysis lines as the server lists them: name, shown, light-theme colour, width,
    // style, formula, kind, period, further text and the dark-theme colour.
    const char* const lines[] = {
        "転換線\t1\t52,101,255\t1\t1\t\t1\t9\t\t100,149,237",
        "基準線\t1\t255,99,71\t1\t1\t\t1\t26\t\t255,127,80",
        "遅行スパン\t1\t50,205,50\t1\t1\t\t2\t26\t\t124,252,0",
        "先行スパン1\t1\t255,165,0\t1\t1\t\t3\t26\t\t255,215,0",
        "先行スパン2\t1\t147,112,219\t1\t1\t\t4\t52\t\t186,160,255",
    };
    std::string bunseki;
    for (const char* l : lines) bunseki += Utf8(l) + "\r\n";
    const std::string note =
        "このフォルダの株価と銘柄（見本銘柄A〜D、コード0101〜0104）は、開発用に作った架空のデータです。\r\n"
        "取り除くには、Velkartaを閉じてから data\\kabukadb\\kabuka.db、others\\code_info.csv、"
        "others\\bunkatsudata.csv、others\\bunseki.csv、marketday\\marketday_jpn.csv、bunseki.db "
        "とこのファイルを削除してください。\r\n";
    CreateZDirectory((root + "\\others").c_str());
    CreateZDirectory((root + "\\marketday").c_str());
    return Write(root + "\\others\\code_info.csv", codes) &&
           Write(root + "\\others\\bunkatsudata.csv",
                 std::string(sample::kSplitDate) + "," + sample::kSplitCode + "," +
                     std::to_string(static_cast<int>(sample::kSplitRatio)) + "\r\n") &&
           Write(root + "\\others\\bunseki.csv", bunseki) && Write(root + "\\marketday\\marketday_jpn.csv", days) &&
           Write(root + "\\見本データ.txt", note);
}

}  // namespace

int main()
{
    const std::string root = ProfileFolder();
    const std::string codeList = root + "\\others\\code_info.csv";
    for (const char* sub : {"", "\\data", "\\data\\kabukadb"}) CreateZDirectory((root + sub).c_str());
    ZSqlElement db;
    if (OpenKabukaDb(&db, (root + "\\data\\kabukadb").c_str()) != SQLITE_OK) {
        fprintf(stderr, "seed: kabuka.db could not be opened\n");
        return 1;
    }
    const bool seeded = PricesPresent(*db.GetDb()) || isliveFile(codeList.c_str());
    bool ok = true;
    if (!seeded) ok = WriteBars(*db.GetDb(), Weekdays(0).back()) && WriteFiles(root);
    SQL_Close(&db);
    if (!ok) {
        fprintf(stderr, "seed: the sample data could not be written\n");
        return 1;
    }
    printf(seeded ? "seed: the profile has data; nothing written\n" : "seed: sample data written\n");
    return 0;
}
