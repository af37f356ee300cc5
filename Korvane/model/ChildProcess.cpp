#include "ChildProcess.h"

#include "ZFileFolder.h"

#include <mutex>
#include <vector>

namespace {

// Held while an inheritable pipe end exists in this process.
std::mutex& LaunchLock()
{
    static std::mutex lock;
    return lock;
}

constexpr DWORD kPipeBuffer = 65536;
constexpr DWORD kIdleWaitMs = 100;

// Ends the child and everything it started, and waits (bounded) for it to go.
void EndChild(HANDLE job, HANDLE process)
{
    if (!job || !TerminateJobObject(job, 1)) TerminateProcess(process, 1);
    WaitForSingleObject(process, 3000);
}

struct Handles {
    HANDLE read = nullptr;
    HANDLE job = nullptr;
    PROCESS_INFORMATION pi{};
    ~Handles()
    {
        if (read) CloseHandle(read);
        if (pi.hThread) CloseHandle(pi.hThread);
        if (pi.hProcess) CloseHandle(pi.hProcess);
        if (job) CloseHandle(job);
    }
};

// Starts the child with its output on a new pipe; the status says what failed.
ChildRun::Status Launch(const std::string& commandLine, const std::string& folder, Handles& h)
{
    std::lock_guard<std::mutex> guard(LaunchLock());
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE write = nullptr;
    if (!CreatePipe(&h.read, &write, &sa, kPipeBuffer)) {
        h.read = nullptr;
        return ChildRun::PipeFailed;
    }
    SetHandleInformation(h.read, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = nullptr;
    si.hStdOutput = write;
    si.hStdError = write;
    std::vector<char> cmd(commandLine.begin(), commandLine.end());
    cmd.push_back('\0');
    const BOOL started = CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW | CREATE_SUSPENDED,
                                        nullptr, folder.empty() ? nullptr : folder.c_str(), &si, &h.pi);
    CloseHandle(write);
    if (!started) {
        h.pi = PROCESS_INFORMATION{};
        return ChildRun::LaunchFailed;
    }
    h.job = CreateJobObjectA(nullptr, nullptr);
    // Whatever of the job still runs when its handle closes (the run returns, or this
    // program ends, however it ends) is ended with it.
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (h.job && (!SetInformationJobObject(h.job, JobObjectExtendedLimitInformation, &limits, sizeof limits) ||
                  !AssignProcessToJobObject(h.job, h.pi.hProcess))) {
        CloseHandle(h.job);
        h.job = nullptr;
    }
    ResumeThread(h.pi.hThread);
    return ChildRun::Finished;
}

// Reads what is waiting in the pipe (stopping once the output passes the limit); false
// when the pipe has ended.
bool Drain(HANDLE read, std::string& output, bool& gotAny, size_t limit)
{
    gotAny = false;
    while (output.size() <= limit) {
        DWORD avail = 0;
        if (!PeekNamedPipe(read, nullptr, 0, nullptr, &avail, nullptr)) return false;
        if (avail == 0) return true;
        const size_t before = output.size();
        output.resize(before + avail);
        DWORD got = 0;
        if (!ReadFile(read, output.data() + before, avail, &got, nullptr)) {
            output.resize(before);
            return false;
        }
        output.resize(before + got);
        gotAny = gotAny || got > 0;
    }
    return true;
}

// Waits for the child to end after it closed its output, within what is left of the
// time limit and until a cancel: Finished when it ended, else the reason it was ended.
ChildRun::Status AwaitEnd(const Handles& h, HANDLE cancel, DWORD timeoutMs, ULONGLONG started)
{
    DWORD wait = INFINITE;
    if (timeoutMs != INFINITE) {
        const ULONGLONG elapsed = GetTickCount64() - started;
        wait = elapsed >= timeoutMs ? 0 : static_cast<DWORD>(timeoutMs - elapsed);
    }
    HANDLE objects[2] = {h.pi.hProcess, cancel};
    const DWORD woke = WaitForMultipleObjects(cancel ? 2 : 1, objects, FALSE, wait);
    if (woke == WAIT_OBJECT_0) return ChildRun::Finished;
    EndChild(h.job, h.pi.hProcess);
    return woke == WAIT_OBJECT_0 + 1 ? ChildRun::Cancelled : ChildRun::TimedOut;
}

}  // namespace

ChildRun RunChildCollect(const std::string& commandLine, const std::string& folder, HANDLE cancel, DWORD timeoutMs,
                         size_t outputLimit)
{
    ChildRun run;
    Handles h;
    run.status = Launch(commandLine, folder, h);
    if (run.status != ChildRun::Finished) return run;

    const ULONGLONG started = GetTickCount64();
    for (;;) {
        bool gotAny = false;
        const bool open = Drain(h.read, run.output, gotAny, outputLimit);
        if (run.output.size() > outputLimit) {
            run.status = ChildRun::TooLarge;
            EndChild(h.job, h.pi.hProcess);
            return run;
        }
        if (!open) {
            // The output has ended, but a child that closed it may still run: it is
            // awaited within the limits like one that prints, never left behind.
            run.status = AwaitEnd(h, cancel, timeoutMs, started);
            return run;
        }
        if (cancel && WaitForSingleObject(cancel, 0) == WAIT_OBJECT_0) {
            run.status = ChildRun::Cancelled;
            EndChild(h.job, h.pi.hProcess);
            return run;
        }
        const ULONGLONG elapsed = GetTickCount64() - started;
        if (timeoutMs != INFINITE && elapsed >= timeoutMs) {
            run.status = ChildRun::TimedOut;
            EndChild(h.job, h.pi.hProcess);
            return run;
        }
        if (gotAny) continue;
        DWORD wait = kIdleWaitMs;
        if (timeoutMs != INFINITE && timeoutMs - elapsed < wait) wait = static_cast<DWORD>(timeoutMs - elapsed);
        HANDLE objects[2] = {h.pi.hProcess, cancel};
        const DWORD woke = WaitForMultipleObjects(cancel ? 2 : 1, objects, FALSE, wait);
        if (woke == WAIT_OBJECT_0) {
            // The child has ended: what is still in the pipe is all it printed (a
            // process it left behind may hold the pipe open, so its end is not awaited;
            // the job ends such a process when its handle closes).
            Drain(h.read, run.output, gotAny, outputLimit);
            break;
        }
    }
    if (run.output.size() > outputLimit) run.status = ChildRun::TooLarge;
    return run;
}

// Empty when the program's path cannot be named whole in the code page: a cut path would
// name another folder, and the downloaders would be started from there.
std::string ExecutableFolder()
{
    char folder[MAX_PATH];
    return ProgramFolderWhole(folder, sizeof folder) ? folder : "";
}
