#include "PipeServer.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "ChildProcess.h"
#include "StoreDb.h"
#include "StoreTexts.h"
#include "ZPipeClient.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"

const char* const kKorvanePipeName = "\\\\.\\pipe\\korvanePipe";

namespace {

const char kSqlFailed[] = "ERROR: SQL execution failed.";
const char kNoData[] = "ERROR: データは存在しませんでした。";
const char kTooLarge[] = "ERROR: reply too large.";
const char kTooLong[] = "ERROR: request too long.";
const char kTooSlow[] = "ERROR: query took too long.";
const char kNoMemory[] = "ERROR: not enough memory.";
const char kBadToday[] = "ERROR: Invalid TODAY arguments.";
constexpr int kQueryBusyMs = 5000;
constexpr DWORD kRequestWaitMs = 10000;  // the longest a connected client may take to ask
// The longest a reply's write, or the client's reading of its end, may take: a client
// that asks and never reads gives its instance back.
constexpr DWORD kReplyWaitMs = 10000;
// What a request longer than a request may be is read and thrown away up to this; a
// longer one loses its connection.
constexpr size_t kDiscardMax = 16u * 1024u * 1024u;
// The longest text or blob a query may make or read. The longest value the store keeps
// is a name of the code list (255 Shift-JIS bytes, at most 383 in UTF-8); a few times
// that keeps every call of a function, comparison or join of texts to microseconds, where
// the time limit cannot reach (a call of a function looks at no handler and no interrupt).
constexpr int kQueryValueMax = 4096;
// The functions a price query uses: counting, the extremes, sums and averages of prices,
// rounding, a NULL replaced and dates, each linear in its arguments. One that searches
// a text (instr, replace, like), repeats or makes values (printf, zeroblob, randomblob,
// group_concat, hex) could run for minutes within one step; it is refused.
constexpr const char* kQueryFunctions[] = {"count", "min",      "max",    "sum",   "total", "avg",
                                           "abs",   "round",    "coalesce", "ifnull", "date", "julianday"};
// The most arguments a function call may have. date() applies each of its modifiers in
// turn, 'localtime' and 'utc' asking the system each time: hundreds of them made every
// call long. A price query gives a date and a few.
constexpr int kFunctionArgumentsMax = 8;
// How many tables a statement may define in its WITH clauses. SQLite copies a table's
// statement for every use before the first step, so tables that use each other several
// times make millions of copies: 1,264 bytes of them took 13 s and 900 MB to prepare.
constexpr int kTableExpressionsMax = 1;
// A downloader's answer for today is a line or two; more is not a today's bar.
constexpr size_t kTodayOutputMax = 1u << 20;
constexpr size_t kPoolSize = 4;
// Client threads, each with its own instance waiting for a client: a newer request ends
// an older one at once, so a few serve any number (a client that finds them all busy is
// refused at once, as with a name that has no waiting instance).
constexpr size_t kWorkers = 6;
// The server's output buffer and the largest message of a reply. A write completes only
// while the client's unread bytes fit the buffer: with 8192 every message after the first
// waited for the client to read the one before, a round trip between the processes each
// (under Wine a trip through its server). Two messages fit the buffer, so a long reply's
// next message is written while the client reads the one before; a year of one code
// (about 18 KB) goes in one.
constexpr DWORD kReplyBufferSize = 65536;
constexpr size_t kReplyMessageMax = kReplyBufferSize / 2;

// One read or write on an overlapped pipe handle, waited for on the request's event, at
// most `waitMs` (a client that connects and says nothing, or asks and does not read,
// gives up its thread). `more` tells a message longer than the buffer. The read or write
// itself resets the event.
bool PipeIo(HANDLE pipe, HANDLE event, bool write, void* buffer, DWORD size, DWORD* done, bool* more = nullptr,
            DWORD waitMs = kReplyWaitMs)
{
    OVERLAPPED ov{};
    ov.hEvent = event;
    BOOL ok = write ? WriteFile(pipe, buffer, size, nullptr, &ov) : ReadFile(pipe, buffer, size, nullptr, &ov);
    if (!ok && GetLastError() == ERROR_IO_PENDING && WaitForSingleObject(event, waitMs) == WAIT_TIMEOUT) CancelIo(pipe);
    if (ok || GetLastError() == ERROR_IO_PENDING || GetLastError() == ERROR_MORE_DATA)
        ok = GetOverlappedResult(pipe, &ov, done, TRUE);
    const DWORD error = ok ? 0 : GetLastError();
    if (more) *more = !ok && error == ERROR_MORE_DATA;
    return ok || (more && *more);
}

// The reply: its 4-byte length and then its text, one byte stream written in messages of
// at most half the output buffer's size. The length goes with the text: every message wakes
// the client's pending read once (under Wine a few trips through its server each), so a
// length of its own made one wake more for nothing. The client reads bytes, not messages.
void WriteReply(HANDLE pipe, HANDLE event, const std::string& body)
{
    std::string framed(4 + body.size(), '\0');
    for (int i = 0; i < 4; ++i) framed[i] = static_cast<char>((body.size() >> (8 * i)) & 0xFF);
    framed.replace(4, body.size(), body);
    for (size_t at = 0; at < framed.size();) {
        const DWORD piece = static_cast<DWORD>(std::min(framed.size() - at, kReplyMessageMax));
        DWORD done = 0;
        if (!PipeIo(pipe, event, true, framed.data() + at, piece, &done) || done == 0) return;
        at += done;
    }
}

// Waits until the client has read the reply and closed its end (a read then fails), at
// most kReplyWaitMs: disconnecting earlier would throw away what it has not read. Bytes
// it sends instead end the wait too.
void AwaitClientEnd(HANDLE pipe, HANDLE event)
{
    char byte = 0;
    DWORD got = 0;
    bool more = false;
    PipeIo(pipe, event, false, &byte, 1, &got, &more);
}

// Reads and throws away the rest of a message longer than a request may be. False when
// the rest does not come in time or passes kDiscardMax.
bool DiscardRest(HANDLE pipe, HANDLE event)
{
    std::vector<char> sink(kPipeBufferSize);
    for (size_t thrown = 0; thrown <= kDiscardMax;) {
        DWORD got = 0;
        bool more = false;
        if (!PipeIo(pipe, event, false, sink.data(), static_cast<DWORD>(sink.size()), &got, &more, kRequestWaitMs))
            return false;
        thrown += got;
        if (!more) return true;
    }
    return false;
}

bool IsQueryFunction(const char* name)
{
    return name && std::any_of(std::begin(kQueryFunctions), std::end(kQueryFunctions),
                               [name](const char* allowed) { return sqlite3_stricmp(name, allowed) == 0; });
}

// For a function SQLite gives its name as the second text.
int AuthorizeRead(void*, int action, const char*, const char* function, const char*, const char*)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        return IsQueryFunction(function) ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

bool IsWordByte(unsigned char c) { return isalnum(c) || c == '_' || c == '$' || c >= 0x80; }

// Where the literal, quoted name or comment that begins at `at` ends, or `at` when none
// begins there. A doubled quote inside is read as two literals in a row.
size_t SkipQuotedOrComment(const std::string& sql, size_t at)
{
    const auto endAfter = [&](const char* close, size_t from) {
        const size_t end = sql.find(close, from);
        return end == std::string::npos ? sql.size() : end + strlen(close);
    };
    switch (sql[at]) {
    case '\'':
        return endAfter("'", at + 1);
    case '"':
        return endAfter("\"", at + 1);
    case '`':
        return endAfter("`", at + 1);
    case '[':
        return endAfter("]", at + 1);
    }
    if (sql.compare(at, 2, "--") == 0) return endAfter("\n", at + 2);
    if (sql.compare(at, 2, "/*") == 0) return endAfter("*/", at + 2);
    return at;
}

// How many tables the WITH clauses of a statement define: each is a name, "AS", maybe
// "NOT" and "MATERIALIZED", and its statement in brackets (a named window is counted too).
int TableExpressionCount(const std::string& sql)
{
    int count = 0;
    bool afterAs = false;
    for (size_t at = 0; at < sql.size();) {
        const size_t skipped = SkipQuotedOrComment(sql, at);
        if (skipped != at) {
            if (sql[at] != '-' && sql[at] != '/') afterAs = false;  // a comment is a blank
            at = skipped;
            continue;
        }
        const auto c = static_cast<unsigned char>(sql[at]);
        if (!IsWordByte(c)) {
            if (c == '(' && afterAs) ++count;
            if (!isspace(c)) afterAs = false;
            ++at;
            continue;
        }
        size_t end = at;
        while (end < sql.size() && IsWordByte(static_cast<unsigned char>(sql[end]))) ++end;
        const std::string word = sql.substr(at, end - at);
        const auto is = [&word](const char* keyword) { return sqlite3_stricmp(word.c_str(), keyword) == 0; };
        afterAs = is("AS") || (afterAs && (is("NOT") || is("MATERIALIZED")));
        at = end;
    }
    return count;
}

// What ends a running query: a newer request, or its time running out. SQLite looks at
// it between the steps of a statement (the progress handler) and while it waits for a
// writer's lock (the busy handler); a timer looks at it too and interrupts the connection,
// since one step can run long without looking (a count over a whole table polls nothing but
// sqlite3_interrupt). A statement that starts clears an interrupt that came before it, so
// the timer interrupts again each time it finds the query stopped until the query ends.
struct QueryStop {
    sqlite3* db;
    const std::atomic<bool>* cancelled;
    ULONGLONG deadline;
    std::atomic<bool> late{false};

    bool Stopped()
    {
        if (cancelled && cancelled->load()) return true;
        if (GetTickCount64() >= deadline) late = true;
        return late;
    }
};

// How often the timer looks at a running query: how late past its time, or past a newer
// request, a query ends at the most.
constexpr DWORD kStopPollMs = 20;
// How long a query waits for a writer's lock at a time before it looks again.
constexpr DWORD kBusyPollMs = 10;

int StopQuery(void* p) { return static_cast<QueryStop*>(p)->Stopped() ? 1 : 0; }

int WaitWhileBusy(void* p, int)
{
    if (static_cast<QueryStop*>(p)->Stopped()) return 0;
    Sleep(kBusyPollMs);
    return 1;
}

VOID CALLBACK InterruptIfStopped(PVOID p, BOOLEAN)
{
    auto* stop = static_cast<QueryStop*>(p);
    if (stop->Stopped()) sqlite3_interrupt(stop->db);
}

// The handlers and the timer of a query for the life of the scope. Watching() is false
// when the timer could not be made: the query is not run then, since nothing would end
// a long step.
class StopDuring {
public:
    StopDuring(QueryStop* stop) : db(stop->db)
    {
        sqlite3_progress_handler(db, 1000, StopQuery, stop);
        sqlite3_busy_handler(db, WaitWhileBusy, stop);
        if (!CreateTimerQueueTimer(&timer, nullptr, InterruptIfStopped, stop, kStopPollMs, kStopPollMs,
                                   WT_EXECUTEINTIMERTHREAD))
            timer = nullptr;
    }
    ~StopDuring()
    {
        // Waits for a callback that runs: none touches the connection afterwards.
        if (timer) DeleteTimerQueueTimer(nullptr, timer, INVALID_HANDLE_VALUE);
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
        sqlite3_busy_timeout(db, kQueryBusyMs);
    }
    bool Watching() const { return timer != nullptr; }
    StopDuring(const StopDuring&) = delete;
    StopDuring& operator=(const StopDuring&) = delete;

private:
    sqlite3* db;
    HANDLE timer = nullptr;
};

bool OnlyBlanks(const char* tail)
{
    for (; tail && *tail; ++tail)
        if (!isspace(static_cast<unsigned char>(*tail)) && *tail != ';') return false;
    return true;
}

// A text column (codes and dates are ASCII: taken as they are, others converted).
void AddText(std::string& line, sqlite3_stmt* st, int column)
{
    if (column < 0 || sqlite3_column_type(st, column) == SQLITE_NULL) return;
    const char* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    bool ascii = true;
    for (const char* p = utf8; *p && ascii; ++p) ascii = static_cast<unsigned char>(*p) < 0x80;
    line += ascii ? std::string(utf8) : SjisOf(utf8);
}

// A price with six decimals, as "%f" writes it.
void AddReal(std::string& line, sqlite3_stmt* st, int column)
{
    if (column < 0 || sqlite3_column_type(st, column) == SQLITE_NULL) return;
    char text[64];
    const auto r = std::to_chars(text, text + sizeof text, sqlite3_column_double(st, column), std::chars_format::fixed, 6);
    line.append(text, r.ptr);
}

void AddInteger(std::string& line, sqlite3_stmt* st, int column)
{
    if (column < 0 || sqlite3_column_type(st, column) == SQLITE_NULL) return;
    char text[32];
    const auto r = std::to_chars(text, text + sizeof text, static_cast<long long>(sqlite3_column_int64(st, column)));
    line.append(text, r.ptr);
}

}  // namespace

sqlite3* OpenPipeQueryConnection(const std::string& dbPath)
{
    sqlite3* db = nullptr;
    if (SQL_Open_ReadOnly(dbPath.c_str(), &db) != SQLITE_OK) {
        if (db) sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kQueryBusyMs);
    sqlite3_set_authorizer(db, AuthorizeRead, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kQueryValueMax);
    sqlite3_limit(db, SQLITE_LIMIT_FUNCTION_ARG, kFunctionArgumentsMax);
    return db;
}

std::string QueryKabukaCsv(sqlite3* db, const std::string& request, const std::atomic<bool>* cancelled, DWORD limitMs)
{
    if (!db) return kSqlFailed;
    const std::string sql = Utf8Of(request);
    if (TableExpressionCount(sql) > kTableExpressionsMax) return kSqlFailed;
    // The time runs from the start: the preparation of a statement looks at it too.
    QueryStop stop{db, cancelled, GetTickCount64() + limitMs};
    const StopDuring stopping(&stop);
    if (!stopping.Watching()) return kSqlFailed;
    const char* tail = nullptr;
    ZSqlStatement st(db, sql.c_str(), &tail);
    if (!st && stop.late) return kTooSlow;
    if (!st || !OnlyBlanks(tail) || !sqlite3_stmt_readonly(st.get())) return kSqlFailed;
    const char* names[7] = {"code", "date", "open", "high", "low", "close", "volume"};
    int col[7];
    for (int i = 0; i < 7; ++i) {
        col[i] = -1;
        for (int c = 0; c < sqlite3_column_count(st.get()); ++c)
            if (strcmp(sqlite3_column_name(st.get(), c), names[i]) == 0) col[i] = c;
    }
    std::string reply;
    int rc;
    bool rows = false;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        rows = true;
        AddText(reply, st.get(), col[0]);
        reply += ',';
        AddText(reply, st.get(), col[1]);
        for (int i = 2; i < 6; ++i) {
            reply += ',';
            AddReal(reply, st.get(), col[i]);
        }
        reply += ',';
        AddInteger(reply, st.get(), col[6]);
        reply += "\r\n";
        if (reply.size() > ZPIPE_REPLY_LIMIT) return kTooLarge;
    }
    if (rc != SQLITE_DONE) return stop.late ? kTooSlow : kSqlFailed;
    return rows ? reply : kNoData;
}

std::string RunTodayQuoteFetch(const std::string& arguments, HANDLE cancel, const std::string& folder, int timeoutSec)
{
    if (cancel && WaitForSingleObject(cancel, 0) == WAIT_OBJECT_0) return "ERROR: canceled";
    const std::string where = folder.empty() ? ExecutableFolder() : folder;
    if (where.empty()) return "ERROR: GetModuleFileName failed.";
    const std::string program = where + "\\quotefetch.exe";
    if (program.size() >= MAX_PATH) return "ERROR: PathCombine failed.";
    const std::string cmd = "\"" + program + "\" " + arguments + " today";
    const DWORD limit = timeoutSec > 0 ? static_cast<DWORD>(timeoutSec) * 1000 : INFINITE;
    ChildRun run = RunChildCollect(cmd, where, cancel, limit, kTodayOutputMax);
    switch (run.status) {
    case ChildRun::PipeFailed:
        return "ERROR: CreatePipe failed.";
    case ChildRun::LaunchFailed:
        return "ERROR: Failed to start quotefetch.exe.";
    case ChildRun::TimedOut:
        return "ERROR: quotefetch timed out.";
    case ChildRun::Cancelled:
        return "ERROR: canceled";
    case ChildRun::TooLarge:
        return kTooLarge;
    case ChildRun::Finished:
        break;
    }
    return std::move(run.output);
}

// The security of every instance: access for the token's user only. Attributes() is
// null when it could not be built; no instance is made then (default security would let
// other users in).
class PipeServer::Security {
public:
    explicit Security(HANDLE token)
    {
        DWORD size = 0;
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        user_.resize(size);
        if (!size || !GetTokenInformation(token, TokenUser, user_.data(), size, &size)) return;
        PSID sid = reinterpret_cast<TOKEN_USER*>(user_.data())->User.Sid;
        acl_.resize(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid));
        auto* acl = reinterpret_cast<ACL*>(acl_.data());
        ok_ = InitializeAcl(acl, static_cast<DWORD>(acl_.size()), ACL_REVISION) &&
              AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, sid) &&
              InitializeSecurityDescriptor(&sd_, SECURITY_DESCRIPTOR_REVISION) &&
              SetSecurityDescriptorDacl(&sd_, TRUE, acl, FALSE);
        sa_ = {sizeof sa_, &sd_, FALSE};
    }
    SECURITY_ATTRIBUTES* Attributes() { return ok_ ? &sa_ : nullptr; }
    // The security of the process's own user, or of the token the options name.
    static std::unique_ptr<Security> For(HANDLE token);

private:
    std::vector<BYTE> user_, acl_;
    SECURITY_DESCRIPTOR sd_{};
    SECURITY_ATTRIBUTES sa_{};
    bool ok_ = false;
};

std::unique_ptr<PipeServer::Security> PipeServer::Security::For(HANDLE token)
{
    if (token) return std::make_unique<Security>(token);
    HANDLE own = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &own)) return std::make_unique<Security>(nullptr);
    auto security = std::make_unique<Security>(own);
    CloseHandle(own);
    return security;
}

// A client thread's own pipe instance, kept for one client after another, and what
// cancels the request it serves: the event for the downloader's wait and a flag for the
// query's progress check (testing an event is a trip to the Wine server, the flag a
// memory read).
struct PipeServer::Slot {
    HANDLE pipe = INVALID_HANDLE_VALUE;
    HANDLE cancel = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE io = CreateEventA(nullptr, TRUE, FALSE, nullptr);  // its reads and writes wait on it
    std::atomic<bool> cancelled{false};
    // Guarded by the server's lock: a client holds the instance, and whether it has not
    // asked yet since `since` (a tick count).
    bool connected = false;
    bool silent = false;
    ULONGLONG since = 0;

    ~Slot()
    {
        if (pipe != INVALID_HANDLE_VALUE) CloseHandle(pipe);
        if (cancel) CloseHandle(cancel);
        if (io) CloseHandle(io);
    }
    // Stops its request: its downloader or query ends and its connection breaks.
    void Cancel()
    {
        cancelled = true;
        SetEvent(cancel);
        DisconnectNamedPipe(pipe);
    }
    // Ready for the next client: not cancelled.
    void Rearm()
    {
        if (cancelled.exchange(false)) ResetEvent(cancel);
    }
};

PipeServer::PipeServer(PipeServerOptions options)
    : options_(std::move(options)), stopEvent_(CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
}

PipeServer::~PipeServer()
{
    Stop();
    for (sqlite3* db : pool_) sqlite3_close(db);
    CloseHandle(stopEvent_);
}

void PipeServer::Log(const std::string& line)
{
    if (options_.log) options_.log(line);
}

HANDLE PipeServer::CreateInstance(bool first)
{
    SECURITY_ATTRIBUTES* security = security_ ? security_->Attributes() : nullptr;
    if (!security) return INVALID_HANDLE_VALUE;
    const DWORD open = PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
    return CreateNamedPipeA(options_.pipeName.c_str(), open,
                            PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                            PIPE_UNLIMITED_INSTANCES, kReplyBufferSize, kPipeBufferSize, 0, security);
}

bool PipeServer::Start()
{
    if (started_) return true;
    security_ = Security::For(options_.userToken);
    if (!security_->Attributes()) {
        Log("パイプ " + options_.pipeName + " を現在のユーザーだけに開くアクセス権を作れないため、パイプサーバーを起動しません");
        return false;
    }
    // Another process serving the name (a second copy, or a program posing as this one)
    // keeps it: FILE_FLAG_FIRST_PIPE_INSTANCE refuses it, and so does this check where
    // the flag is not enforced.
    const bool held = WaitNamedPipeA(options_.pipeName.c_str(), 1) || GetLastError() != ERROR_FILE_NOT_FOUND;
    HANDLE first = held ? INVALID_HANDLE_VALUE : CreateInstance(true);
    if (first == INVALID_HANDLE_VALUE) {
        Log("パイプ " + options_.pipeName + " は他のプログラムが使用中か作成できないため、パイプサーバーを起動しません");
        return false;
    }
    ResetEvent(stopEvent_);
    stopping_ = false;
    started_ = true;
    slots_.clear();
    for (size_t i = 0; i < kWorkers; ++i) {
        slots_.push_back(std::make_unique<Slot>());
        slots_.back()->pipe = i == 0 ? first : CreateInstance(false);
    }
    for (auto& slot : slots_) workers_.emplace_back([this, s = slot.get()] { Work(*s); });
    return true;
}

bool PipeServer::WaitForClient(Slot& slot, OVERLAPPED& ov)
{
    bool connected = ConnectNamedPipe(slot.pipe, &ov) != 0;
    const DWORD error = connected ? 0 : GetLastError();
    if (error == ERROR_PIPE_CONNECTED) return true;
    if (error != ERROR_IO_PENDING) return connected;
    HANDLE waits[2] = {ov.hEvent, stopEvent_};
    if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) {
        CancelIo(slot.pipe);
        DWORD n = 0;
        GetOverlappedResult(slot.pipe, &ov, &n, TRUE);
        return false;
    }
    DWORD n = 0;
    return GetOverlappedResult(slot.pipe, &ov, &n, FALSE) != 0;
}

void PipeServer::Work(Slot& slot)
{
    OVERLAPPED ov{};
    ov.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // The connect resets its event itself; the stop is looked at as a flag (an event
    // tested is one more trip to the Wine server per client).
    while (!stopping_) {
        // An instance that could not be made, or that broke, is made again.
        while (slot.pipe == INVALID_HANDLE_VALUE && WaitForSingleObject(stopEvent_, 100) == WAIT_TIMEOUT)
            slot.pipe = CreateInstance(false);
        if (slot.pipe == INVALID_HANDLE_VALUE) break;
        slot.Rearm();
        if (WaitForClient(slot, ov) && Admit(slot)) ServeGuarded(slot);
        {
            std::lock_guard<std::mutex> guard(lock_);
            slot.connected = slot.silent = false;
            if (current_ == &slot) current_ = nullptr;
        }
        if (!DisconnectNamedPipe(slot.pipe) && GetLastError() != ERROR_PIPE_NOT_CONNECTED) {
            CloseHandle(slot.pipe);
            slot.pipe = INVALID_HANDLE_VALUE;
        }
    }
    CloseHandle(ov.hEvent);
}

bool PipeServer::Admit(Slot& slot)
{
    std::lock_guard<std::mutex> guard(lock_);
    if (stopping_) return false;
    slot.connected = slot.silent = true;
    slot.since = GetTickCount64();
    // When fewer than two instances wait for clients, the client that has been silent
    // longest gives its instance up, so clients that connect and say nothing never shut
    // out one that asks.
    Slot* oldest = nullptr;
    size_t waiting = 0;
    for (const auto& other : slots_) {
        if (!other->connected) ++waiting;
        else if (other.get() != &slot && other->silent && (!oldest || other->since < oldest->since)) oldest = other.get();
    }
    if (waiting < 2 && oldest) {
        oldest->silent = oldest->connected = false;  // its instance waits again at once
        oldest->Cancel();
    }
    return true;
}

void PipeServer::ServeGuarded(Slot& slot)
{
    try {
        Serve(slot);
    } catch (const std::exception& e) {
        Log(std::string("パイプの要求に答えられませんでした: ") + e.what());
        if (!slot.cancelled) WriteReply(slot.pipe, slot.io, kNoMemory);
    }
}

void PipeServer::Serve(Slot& slot)
{
    char buffer[kPipeRequestMax + 1] = {};
    DWORD got = 0;
    bool more = false;
    const bool read = PipeIo(slot.pipe, slot.io, false, buffer, kPipeRequestMax, &got, &more, kRequestWaitMs);
    {
        std::lock_guard<std::mutex> guard(lock_);
        slot.silent = false;
    }
    if (!read || got == 0) return;
    if (more && !DiscardRest(slot.pipe, slot.io)) return;
    {
        // The newest request cancels the one before it; the lock keeps that one's
        // instance with its client until it is cancelled.
        std::lock_guard<std::mutex> guard(lock_);
        if (slot.cancelled) return;
        if (current_ && current_ != &slot) current_->Cancel();
        current_ = &slot;
    }
    const std::string text(buffer, strnlen(buffer, got));
    const std::string reply = more ? std::string(kTooLong) : Answer(slot, text);
    if (slot.cancelled) return;
    WriteReply(slot.pipe, slot.io, reply);
    AwaitClientEnd(slot.pipe, slot.io);
}

std::string PipeServer::Answer(Slot& slot, const std::string& text)
{
    std::string upper = text.substr(0, 5);
    for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    if (upper == "TODAY") {
        std::string arguments = text.substr(5);
        TrimBlanks(arguments);
        if (!IsSafeSymbolList(arguments)) return kBadToday;
        return RunTodayQuoteFetch(arguments, slot.cancel, options_.downloaderFolder, options_.todayTimeoutSec);
    }
    // The connection goes back to the pool however the query ends.
    struct Lent {
        PipeServer* server;
        sqlite3* db;
        ~Lent() { server->GiveBack(db); }
    } lent{this, TakeConnection()};
    return QueryKabukaCsv(lent.db, text, &slot.cancelled, options_.queryLimitMs);
}

sqlite3* PipeServer::TakeConnection()
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (!pool_.empty()) {
            sqlite3* db = pool_.back();
            pool_.pop_back();
            return db;
        }
    }
    return OpenPipeQueryConnection(options_.dbPath);
}

void PipeServer::GiveBack(sqlite3* db)
{
    if (!db) return;
    std::lock_guard<std::mutex> guard(lock_);
    if (pool_.size() < kPoolSize) pool_.push_back(db);
    else sqlite3_close(db);
}

void PipeServer::Stop()
{
    if (!started_) return;
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
        SetEvent(stopEvent_);
        for (const auto& slot : slots_)
            if (slot->connected) slot->Cancel();
    }
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    slots_.clear();
    current_ = nullptr;
    started_ = false;
}
