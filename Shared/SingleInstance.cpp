#include "SingleInstance.h"

#include <string>

namespace {

std::string Name(const char* program, const char* what)
{
    return std::string("Local\\") + (program ? program : "") + what;
}

// The claim: true when this call created the mutex (or none could be made at all, which
// lets the copy run, as before there was one).
bool Claim(const std::string& name, HANDLE& mutex)
{
    mutex = CreateMutexA(nullptr, FALSE, name.c_str());
    return !mutex || GetLastError() != ERROR_ALREADY_EXISTS;
}

bool OtherIsClosing(const std::string& name)
{
    HANDLE closing = OpenEventA(SYNCHRONIZE, FALSE, name.c_str());
    if (!closing) return false;
    CloseHandle(closing);
    return true;
}

}  // namespace

SingleInstance::SingleInstance(const char* program, DWORD closingWaitMs)
{
    const std::string name = Name(program, ".single"), closing = Name(program, ".closing");
    first = Claim(name, mutex);
    // The closing copy lets go of its claim when its process ends; the claim is tried
    // once more after its announcement is seen gone.
    const ULONGLONG until = GetTickCount64() + closingWaitMs;
    bool waiting = !first && OtherIsClosing(closing);
    while (waiting && GetTickCount64() < until) {
        if (mutex) CloseHandle(mutex);
        Sleep(50);
        waiting = OtherIsClosing(closing);
        first = Claim(name, mutex);
        waiting = waiting && !first;
    }
}

SingleInstance::~SingleInstance()
{
    if (mutex) CloseHandle(mutex);
}

void AnnounceClosing(const char* program)
{
    static HANDLE closing = nullptr;
    if (!closing) closing = CreateEventA(nullptr, TRUE, FALSE, Name(program, ".closing").c_str());
}
