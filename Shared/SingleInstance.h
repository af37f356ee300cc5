// One copy of a program per user session. The copy takes a named mutex before anything
// else and holds it until its process ends; a second copy finds the mutex taken. A
// search for the first copy's window does not do: two copies started together both look
// before either has made its window, and the second then works on the first one's
// folders.
#pragma once

#include <windows.h>

class SingleInstance {
public:
    // `program` names the mutex ("Local\\<program>.single": one per user session). A copy
    // that has announced its closing is waited for, at most `closingWaitMs`: a user who
    // starts the program again right after closing it gets the new copy, not a refusal.
    explicit SingleInstance(const char* program, DWORD closingWaitMs = 60000);
    ~SingleInstance();
    // True for the copy that created the mutex.
    bool First() const { return first; }

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

private:
    HANDLE mutex = nullptr;
    bool first = false;
};

// Called by the running copy as its exit begins ("Local\\<program>.closing", held until
// the process ends): a copy started from then on waits for this one to end.
void AnnounceClosing(const char* program);
