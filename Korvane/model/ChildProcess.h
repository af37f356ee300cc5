// Runs an outside program (the downloaders) as a hidden child whose standard output and
// standard error go into one pipe, and collects everything it prints, until it ends,
// until a time limit, until a cancel event is signalled or until its output passes a
// limit; in the last three cases the child (and what it started) is ended at once. A
// child that closes its output but goes on running is awaited within the same limits,
// and whatever it started that still runs when the run returns is ended with its job.
//
// The inheritable pipe end exists only inside one process-wide lock that also spans
// CreateProcess, so a child started by another thread never inherits it and the pipe
// reports its end as soon as this child (and its own children) let go of it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

struct ChildRun {
    enum Status {
        Finished,      // the child ended by itself; `output` holds all it printed
        PipeFailed,    // the pipe could not be made; nothing started
        LaunchFailed,  // the program could not be started
        TimedOut,      // it ran past the time limit and was ended
        Cancelled,     // the cancel event came and it was ended
        TooLarge,      // it printed more than the limit and was ended
    };
    Status status = PipeFailed;
    std::string output;
};

// `commandLine` as CreateProcess takes it, `folder` the working folder (empty: the
// caller's), `cancel` an event (may be null), `timeoutMs` INFINITE for none.
ChildRun RunChildCollect(const std::string& commandLine, const std::string& folder, HANDLE cancel, DWORD timeoutMs,
                         size_t outputLimit);

// The folder of the running executable (no trailing backslash).
std::string ExecutableFolder();
