// One copy of a program per user session. The copy takes a named mutex before anything
// else and holds it until its process ends; a second copy finds the mutex taken. A
// search for the first copy's window does not do: two copies started together both look
// before either has made its window, and the second then works on the first one's
// folders.
#pragma once

#include <windows.h>

class SingleInstance {
public:
    // `program` names the mutex ("Local\\<program>.single": one per user session).
    explicit SingleInstance(const char* program);
    ~SingleInstance();
    // True for the copy that created the mutex.
    bool First() const { return first; }

    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

private:
    HANDLE mutex = nullptr;
    bool first = false;
};
