#include "SingleInstance.h"

#include <string>

SingleInstance::SingleInstance(const char* program)
{
    const std::string name = std::string("Local\\") + (program ? program : "") + ".single";
    mutex = CreateMutexA(nullptr, FALSE, name.c_str());
    // A mutex that cannot be made at all lets the copy run, as before there was one.
    first = !mutex || GetLastError() != ERROR_ALREADY_EXISTS;
}

SingleInstance::~SingleInstance()
{
    if (mutex) CloseHandle(mutex);
}
