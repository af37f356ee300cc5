/*
 * Fetches quotes batch by batch, writes them to the price table and reports each step to the
 * reporter and the log. Both updates take the same path: Begin, then DownloadQuoteBatch,
 * CountOutcomes and Pause for each batch, then the summary and Finish; the full update adds the
 * range choice, placeholder rows and the chart sync. A cancel is kept twice, as a flag tested
 * between steps and as an event that wakes waits, and the two are set and cleared together. The
 * database lock is taken only after a downloader has returned.
 */
#include "UpdateEngine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

#include "StoreDb.h"
#include "StoreTexts.h"
#include "ZDateText.h"
#include "ZFileFolder.h"
#include "ZSqlStatement.h"

// The counters a full update's groups share (the day update keeps the same ones).
struct UpdateEngine::Tally {
    // Each symbol of a processed batch raises exactly one of these four, a rejected symbol
    // `failed`; `processed` and `total` count codes.
    int success = 0, failed = 0, skipped = 0, missing = 0;
    unsigned long long processed = 0, total = 0;
    std::vector<std::string> failedList, missingList;
};

namespace {

const char kSkipMessage[] = "skip: 最終日付が今日/昨日のため取得しません\r\n";

bool IsIndexMarket(const std::string& m) { return m == "東証指数" || m == "大証指数"; }
bool IsForeignIndexMarket(const std::string& m) { return m == "米国指数" || m == "海外指数"; }

std::string Placeholders(size_t n)
{
    std::string list;
    for (size_t i = 0; i < n; ++i) list += i ? ",?" : "?";
    return list;
}

// SQLITE_TRANSIENT makes SQLite copy the text, which is needed because `code` is gone after each
// turn. Parameters are numbered from 1.
void BindCodes(sqlite3_stmt* st, const std::vector<std::string>& codes, int first)
{
    for (size_t i = 0; i < codes.size(); ++i) {
        const std::string code = Utf8Of(codes[i]);
        sqlite3_bind_text(st, first + static_cast<int>(i), code.c_str(), -1, SQLITE_TRANSIENT);
    }
}

// How many of the codes have rows; -1 when the query fails.
long long PresentCount(sqlite3* db, const std::vector<std::string>& codes)
{
    std::lock_guard<std::recursive_mutex> guard(StoreDbLock());
    ZSqlStatement st(db, ("SELECT COUNT(DISTINCT code) AS exist_count FROM kabukadb WHERE code IN (" +
                          Placeholders(codes.size()) + ");")
                             .c_str());
    if (!st) return -1;
    BindCodes(st.get(), codes, 1);
    return sqlite3_step(st.get()) == SQLITE_ROW ? sqlite3_column_int64(st.get(), 0) : -1;
}

// The oldest of the codes' last dates; empty when there is none or the query fails.
std::string OldestLastDate(sqlite3* db, const std::vector<std::string>& codes)
{
    std::lock_guard<std::recursive_mutex> guard(StoreDbLock());
    const std::string list = Placeholders(codes.size());
    // The inner query takes each code's last date and the smallest of these; the outer one returns
    // the codes standing at that date. With last dates of Friday and Wednesday the answer is
    // Wednesday. Several codes may tie, but they share the date, so the first row is enough.
    ZSqlStatement st(db, ("SELECT code, MAX(date) AS latest_date FROM kabukadb WHERE code IN (" + list +
                          ") GROUP BY code HAVING latest_date = (    SELECT MIN(max_date)     FROM (        SELECT "
                          "MAX(date) AS max_date         FROM kabukadb         WHERE code IN (" +
                          list + ")         GROUP BY code    ));")
                             .c_str());
    if (!st) return "";
    BindCodes(st.get(), codes, 1);
    // The IN list appears twice in the statement, so the codes are bound twice: 20 codes fill
    // parameters 1 to 20 and 21 to 40.
    BindCodes(st.get(), codes, 1 + static_cast<int>(codes.size()));
    if (sqlite3_step(st.get()) != SQLITE_ROW || sqlite3_column_type(st.get(), 1) == SQLITE_NULL) return "";
    return reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
}

// The aggregate's name is joined into the SQL because a function name cannot be bound; it must be
// a fixed word such as MIN or MAX. The caller holds the database lock.
std::string StoredDate(sqlite3* db, const char* aggregate, const std::string& code)
{
    ZSqlStatement st(db, (std::string("SELECT ") + aggregate + "(date) AS date FROM kabukadb WHERE code = ?;").c_str());
    if (!st) return "";
    const std::string c = Utf8Of(code);
    sqlite3_bind_text(st.get(), 1, c.c_str(), -1, SQLITE_TRANSIENT);
    // An aggregate without GROUP BY returns a row even when no record matches, with NULL in it, so
    // the type has to be tested too.
    if (sqlite3_step(st.get()) != SQLITE_ROW || sqlite3_column_type(st.get(), 0) == SQLITE_NULL) return "";
    return reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
}

// The market days from first to last on which the code has no row.
std::vector<std::string> MissingDays(sqlite3* db, const char* table, const std::string& first, const std::string& last,
                                     const std::string& code)
{
    std::vector<std::string> days;
    // The table name cannot be bound either and must come from the program itself. There is no
    // ORDER BY, so callers must not count on the days being in date order.
    ZSqlStatement st(db, (std::string("SELECT m.date FROM ") + table +
                          " AS m WHERE m.date >= ? AND m.date <= ? AND NOT EXISTS (    SELECT 1 FROM kabukadb k     "
                          "WHERE k.code = ? AND k.date = m.date);")
                             .c_str());
    if (!st) return days;
    const std::string c = Utf8Of(code);
    sqlite3_bind_text(st.get(), 1, first.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st.get(), 2, last.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st.get(), 3, c.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        if (const unsigned char* d = sqlite3_column_text(st.get(), 0)) days.push_back(reinterpret_cast<const char*>(d));
    return days;
}

}  // namespace

std::string KeepRequestedSymbols(QuoteDownload& download, const std::vector<std::string>& requested)
{
    const std::set<std::string> asked(requested.begin(), requested.end());
    std::string dropped;
    for (auto it = download.begin(); it != download.end();) {
        if (asked.count(it->first)) {
            ++it;
            continue;
        }
        dropped += "要求していない銘柄のため保存しません: " + it->first + "\r\n";
        // erase returns the next entry, which is why the loop header has no increment.
        it = download.erase(it);
    }
    return dropped;
}

namespace {

std::string JoinSymbols(const std::vector<std::string>& symbols)
{
    std::string text;
    for (const std::string& s : symbols) text += (text.empty() ? "" : ",") + s;
    return text;
}

}  // namespace

std::string UpdateSummary(unsigned long long total, int success, int failed, const std::vector<std::string>& failedList,
                          int skipped, int missing, const std::vector<std::string>& missingList)
{
    std::string s = "==== 更新結果 ====\r\n";
    s += "全体件数: " + std::to_string(total) + "\r\n";
    s += "成功件数: " + std::to_string(success) + "\r\n";
    s += "失敗件数: " + std::to_string(failed) + "\r\n";
    if (!failedList.empty()) {
        s += "失敗銘柄:\r\n";
        for (const std::string& f : failedList) s += " - " + f + "\r\n";
    }
    if (skipped >= 0) s += "スキップ件数: " + std::to_string(skipped) + "\r\n";
    s += "未取得件数: " + std::to_string(missing) + "\r\n";
    if (!missingList.empty()) {
        s += "未取得銘柄:\r\n";
        for (const std::string& m : missingList) s += " - " + m + "\r\n";
    }
    return s;
}

// The event is manual-reset and starts unset: once set it stays so until ResetEvent, so one cancel
// reaches both the downloader and the pause.
UpdateEngine::UpdateEngine(UpdateEngineConfig config, UpdateReporter* reporter)
    : config_(std::move(config)), reporter_(reporter), cancelEvent_(CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
}

// The handle is closed only after the join, because the update thread waits on it until its end.
UpdateEngine::~UpdateEngine()
{
    Cancel();
    Wait();
    CloseHandle(cancelEvent_);
}

bool UpdateEngine::StartFullUpdate(std::vector<UpdateCode> codes, bool startupRun)
{
    if (running_) return false;
    // A finished run leaves a joinable thread object behind, and assigning a new thread over it
    // would terminate the process, so it is joined first.
    Wait();
    Arm();
    // Set before the thread exists, so that a second start right after this one is refused.
    running_ = true;
    worker_ = std::thread([this, codes = std::move(codes), startupRun] {
        FullUpdate(codes, startupRun);
        running_ = false;
    });
    return true;
}

bool UpdateEngine::StartDayUpdate(std::vector<UpdateCode> codes, const std::string& day)
{
    if (running_) return false;
    Wait();
    Arm();
    running_ = true;
    // The thread owns its codes and day, so the caller's may go away at once.
    worker_ = std::thread([this, codes = std::move(codes), day] {
        DayUpdate(codes, day);
        running_ = false;
    });
    return true;
}

// A new run starts uncancelled; the flag is cleared here, on the starting thread, so a
// cancel that comes before the new thread reaches its first step still counts.
void UpdateEngine::Arm()
{
    cancelFlag_ = 0;
    ResetEvent(cancelEvent_);
}

// The flag stops the loops at their next test; the event ends a pause and is the one handed to the
// downloader.
void UpdateEngine::Cancel()
{
    cancelFlag_ = 1;
    SetEvent(cancelEvent_);
}

// Does nothing when no thread was started or it is already joined. It must not be called on the
// update thread, for instance from a reporter call, since a thread cannot join itself.
void UpdateEngine::Wait()
{
    if (worker_.joinable()) worker_.join();
}

// Cuts a long text into several rows; without a log function nothing is written.
void UpdateEngine::Log(const std::string& text)
{
    if (!config_.log) return;
    for (const std::string& row : SplitLogText(text)) config_.log(row);
}

void UpdateEngine::Report(const std::string& text)
{
    reporter_->AppendLog(text);
    Log(text);
}

bool UpdateEngine::Pause()
{
    if (cancelFlag_) return false;
    const DWORD ms = config_.pauseMs ? config_.pauseMs() : static_cast<DWORD>(rand() % 3001 + 1000);
    // A wait on the event instead of a sleep, so a cancel ends the pause at once.
    if (ms) WaitForSingleObject(cancelEvent_, ms);
    return true;
}

void UpdateEngine::Begin()
{
    reporter_->ClearLog();
    reporter_->AppendLog("データ更新開始\r\n");
    reporter_->SetUpdatingState();
    reporter_->ShowStatus("データの更新開始");
    reporter_->Spinner(true);
    // The marker stays until Finish deletes it, so a process that dies during an update leaves it
    // behind.
    CreateZFile(config_.markerPath.c_str());
    reporter_->TrayBusy(true);
    Log("データの更新開始");
}

void UpdateEngine::Finish(bool full)
{
    reporter_->SetIdleState();
    reporter_->Spinner(false);
    reporter_->ShowProgress(0);
    if (full) reporter_->RepaintStatusBar();
    DeleteFileA(config_.markerPath.c_str());
    // Clears the cancel that ended this run, so IsCancelled no longer reports it once the engine
    // is idle.
    cancelFlag_ = 0;
    ResetEvent(cancelEvent_);
}

BatchResult UpdateEngine::DownloadQuoteBatch(const std::string& symbols, const char* start, const char* end)
{
    DownloaderContext ctx;
    ctx.folder = config_.downloaderFolder;
    ctx.cancel = cancelEvent_;
    ctx.timeoutSec = config_.fetchTimeoutSec;
    std::string error;
    try {
        QuoteDownload download = RunQuoteFetch(ctx, symbols, start, end);
        // The joined symbols are split again to check the answer against what was asked; this
        // comes before the write, so foreign symbols never reach the table.
        const std::string dropped = KeepRequestedSymbols(download, SplitSymbols(symbols));
        SortBarsByDate(download);
        // Locked only now: the download may take up to fetchTimeoutSec, and holding the lock
        // through it would block every other user of the connection.
        std::lock_guard<std::recursive_mutex> guard(StoreDbLock());
        BatchResult written = UpsertDownloadedBars(config_.db, download);
        written.message = dropped + written.message;
        return written;
    } catch (const PythonLaunchError& e) {
        error = std::string("error:[起動エラー] ") + e.what();
    } catch (const PythonOutputError& e) {
        error = std::string("error:[スクリプト実行エラー] ") + e.what();
    } catch (const CsvParseError& e) {
        error = std::string("error:[CSVパースエラー] ") + e.what();
    } catch (const std::exception& e) {
        error = std::string("error:[その他のエラー] ") + e.what();
    }
    BatchResult failed;
    failed.message = error;
    // Each symbol gets an entry although nothing arrived, so CountOutcomes counts it as failed and
    // not as missing, and "^TOPX" does not go to the second source.
    for (const std::string& s : SplitSymbols(symbols)) failed.symbols[s] = SymbolDownload{};
    return failed;
}

// Sorts each requested symbol by its entry in the batch result: an entry means success, failure
// or, in a full update, a skip; no entry means missing, unless the index fallback can fill it.
void UpdateEngine::CountOutcomes(Tally& t, const std::vector<std::string>& requested, const QuoteDownload& map,
                                 bool full)
{
    int skipped = 0;
    for (const std::string& symbol : requested) {
        auto it = map.find(symbol);
        if (it != map.end()) {
            const SymbolDownload& e = it->second;
            // Found and stored but without bars is the form UpdateCodeGroup gives to a batch it
            // did not request. The day update counts the same entry as a success.
            if (full && e.found && e.stored && e.bars.empty()) ++skipped;
            else if (e.stored) ++t.success;
            else {
                ++t.failed;
                t.failedList.push_back(symbol);
            }
            continue;
        }
        bool stored = false;
        // Reached only when "^TOPX" has no entry at all. The series is stored under code "0002",
        // and an exception here merely leaves the symbol counted as missing.
        if (config_.indexFallback && symbol == "^TOPX") {
            try {
                DownloaderContext ctx;
                ctx.folder = config_.downloaderFolder;
                ctx.cancel = cancelEvent_;
                ctx.timeoutSec = config_.fetchTimeoutSec;
                IndexDownload series = RunIndexFetch(ctx);
                std::lock_guard<std::recursive_mutex> guard(StoreDbLock());
                stored = InsertTopixBars(config_.db, "0002", std::move(series)).stored == 1;
            } catch (const std::exception&) {
                stored = false;
            }
        }
        if (stored) {
            ++t.success;
        } else {
            ++t.missing;
            t.missingList.push_back(symbol);
        }
    }
    t.skipped += skipped;
}

void UpdateEngine::AddPlaceholders(const UpdateCode& code)
{
    // Held across the reads and the insert, so the days found missing are still missing when they
    // are written.
    std::lock_guard<std::recursive_mutex> guard(StoreDbLock());
    const std::string first = StoredDate(config_.db, "MIN", code.code);
    const std::string last = StoredDate(config_.db, "MAX", code.code);
    // A code that has no row yet gets none: it stays "not stored" and its whole history
    // is asked for again.
    if (first.empty() || last.empty()) return;
    // Only gaps between the first and last stored day are filled. With rows on market days 1, 2
    // and 5 and a calendar up to day 6, days 3 and 4 get placeholders and day 6 does not.
    const std::vector<std::string> days =
        MissingDays(config_.db, GetMarketDayTable(code.market.c_str()), first, last, code.code);
    if (days.empty()) return;
    const std::string error = InsertPlaceholderBars(config_.db, code.code, days);
    if (!error.empty()) Report(error);
}

// Each batch is requested with a single date range, so the code that is furthest behind decides
// for all of its batch.
void UpdateEngine::UpdateCodeGroup(Tally& t, const std::vector<UpdateCode>& group, bool startupRun)
{
    for (size_t start = 0; start < group.size(); start += kFullBatch) {
        const size_t end = std::min(group.size(), start + kFullBatch);
        std::vector<std::string> codes, requested;
        for (size_t i = start; i < end; ++i) {
            // A code counts for the range choice even when its symbol is rejected below and not
            // requested.
            codes.push_back(group[i].code);
            if (IsSafeSymbol(group[i].symbol)) {
                requested.push_back(group[i].symbol);
            } else {
                Report("error:[その他のエラー] 使用できない文字を含むシンボルのため取得しません: " + group[i].symbol +
                       "\r\n");
                ++t.failed;
                t.failedList.push_back(group[i].symbol);
            }
        }
        const std::string symbolText = JoinSymbols(requested);
        const std::string today = getTodayDate(), yesterday = getYesterdayDate(), tomorrow = getTomorrowDate();
        // A failed query gives -1, which never equals the batch size, so it leads to the maximum
        // range just as an unregistered code does.
        const bool allPresent = PresentCount(config_.db, codes) == static_cast<long long>(codes.size());
        // Starting at the oldest of the last dates leaves no gap for any code; codes that are
        // further ahead receive some days again.
        const std::string latest = allPresent ? OldestLastDate(config_.db, codes) : "";
        std::string startDate, endDate, range;
        bool skip = false;
        if (allPresent && !latest.empty()) {
            const bool current = latest == today || latest == yesterday;
            startDate = latest;
            if (startupRun && current) {
                skip = true;
                range = "start=" + latest + "\r\n";
            } else {
                // The start-up run ends at today. Otherwise the end is left open when the oldest
                // last date is today, and is tomorrow when it is earlier.
                endDate = startupRun ? today : (latest == today ? "" : tomorrow);
                range = "start=" + latest + " end=" + (endDate.empty() ? "null" : endDate) + "\r\n";
            }
        } else {
            // startDate stays empty here and is passed as null, which asks for the longest
            // history.
            if (startupRun) endDate = today;
            range = allPresent ? "最終日付が取得できなかったため最大\r\n" : "グループに未登録データがあるため最大\r\n";
        }

        BatchResult batch;
        if (skip) {
            batch.message = kSkipMessage;
            // Marked found and stored with no bars, so that CountOutcomes counts these as skipped.
            for (const std::string& s : requested) batch.symbols[s] = SymbolDownload{{}, 1, 1};
        } else if (!requested.empty()) {
            batch = DownloadQuoteBatch(symbolText, startDate.empty() ? nullptr : startDate.c_str(),
                                       endDate.empty() ? nullptr : endDate.c_str());
        }
        const std::string request = "\r\nリクエスト銘柄コード:" + symbolText + "　範囲:" + range;
        reporter_->AppendLog(request);
        Log(request);
        reporter_->AppendLog(batch.message);
        Log("\r\n" + batch.message);
        CountOutcomes(t, requested, batch.symbols, true);
        // Comes after the write, so days that were just delivered are not taken for missing. It
        // also runs for skipped and failed batches.
        for (size_t i = start; i < end; ++i) AddPlaceholders(group[i]);

        t.processed += end - start;
        const unsigned long long total = t.total > 1 ? t.total : 1;
        // The tally runs on through all groups, so the percentage covers the whole update: 20 of
        // 45 codes show 44.
        reporter_->ShowProgress(static_cast<int>(t.processed * 100 / total));
        char status[260];
        snprintf(status, sizeof status, "データの更新中 %llu/%llu (成功:%d 失敗:%d 未取得:%d スキップ:%d)", t.processed,
                 t.total, t.success, t.failed, t.missing, t.skipped);
        reporter_->ShowStatus(status);
        // Leaves this group only; FullUpdate tests the flag before it starts the next one.
        if (!Pause()) return;
    }
}

// Does nothing after a cancel, when switched off, or when the chart database has no path or is not
// there.
void UpdateEngine::ChartSync()
{
    if (cancelFlag_ || !config_.chartSync || config_.chartDbPath.empty() || !isliveFile(config_.chartDbPath.c_str()))
        return;
    reporter_->ShowStatus("Velkartaとの差分テーブル作成");
    Log("Velkartaとの差分計算");
    std::string result;
    {
        std::lock_guard<std::recursive_mutex> guard(StoreDbLock());
        // An empty result means success; otherwise it is the error text for the log.
        result = BuildSyncKabukaDb(config_.db, config_.chartDbPath);
    }
    Log(result.empty() ? std::string("同期成功") : "同期失敗: " + result);
    reporter_->ShowStatus("Velkartaとの差分テーブル作成終了");
    Log("Velkartaとの差分テーブル作成終了");
}

void UpdateEngine::FullUpdate(const std::vector<UpdateCode>& codes, bool startupRun)
{
    Begin();
    std::vector<UpdateCode> groups[3];
    // Domestic indices go first, then foreign ones, then the rest. Batches never mix the groups,
    // so a stock without rows cannot force the maximum range on the indices.
    for (const UpdateCode& c : codes) groups[IsIndexMarket(c.market) ? 0 : IsForeignIndexMarket(c.market) ? 1 : 2].push_back(c);
    Tally t;
    t.total = codes.size();
    // A cancel skips the remaining groups, but the summary and Finish still follow, so the window
    // returns to idle and the marker is removed.
    for (const auto& group : groups)
        if (!cancelFlag_ && !group.empty()) UpdateCodeGroup(t, group, startupRun);
    reporter_->TrayBusy(false);
    Report(UpdateSummary(t.total, t.success, t.failed, t.failedList, t.skipped, t.missing, t.missingList));
    ChartSync();
    reporter_->ShowStatus("データの更新終了");
    Log("データの更新終了");
    Finish(true);
}

// Uses the given day as the start for every batch, with no look at stored dates, no placeholders
// and no chart sync.
void UpdateEngine::DayUpdate(const std::vector<UpdateCode>& codes, const std::string& day)
{
    Begin();
    Tally t;
    t.total = codes.size();
    for (size_t start = 0; start < codes.size(); start += kDayBatch) {
        const size_t end = std::min(codes.size(), start + kDayBatch);
        std::vector<std::string> requested;
        for (size_t i = start; i < end; ++i) {
            if (IsSafeSymbol(codes[i].symbol)) {
                requested.push_back(codes[i].symbol);
            } else {
                Report("error:[その他のエラー] 使用できない文字を含むシンボルのため取得しません: " + codes[i].symbol +
                       "\r\n");
                ++t.failed;
                t.failedList.push_back(codes[i].symbol);
            }
        }
        BatchResult batch;
        // The end is left open. When every symbol was rejected, no downloader runs and the batch
        // stays empty.
        if (!requested.empty()) batch = DownloadQuoteBatch(JoinSymbols(requested), day.c_str(), nullptr);
        Report(batch.message);
        CountOutcomes(t, requested, batch.symbols, false);
        t.processed = end;
        reporter_->ShowProgress(static_cast<int>(t.processed * 100 / (t.total ? t.total : 1)));
        char status[260];
        snprintf(status, sizeof status, "データの更新中 %llu/%llu (成功:%d 失敗:%d 未取得:%d)", t.processed, t.total,
                 t.success, t.failed, t.missing);
        reporter_->ShowStatus(status);
        if (!Pause()) break;
    }
    reporter_->TrayBusy(false);
    // -1 leaves out the skip line, since CountOutcomes never counts skips when `full` is false.
    Report(UpdateSummary(t.total, t.success, t.failed, t.failedList, -1, t.missing, t.missingList));
    reporter_->ShowStatus("データの更新終了");
    Finish(false);
}
