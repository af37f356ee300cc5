// The updater ZUpdater as the programs start it, for the tests: it writes the command line
// it was given into ZUpdater-called.txt beside itself and ends. The real updater replaces
// the program files named on that line; this one changes nothing.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path(self);
    path = path.substr(0, path.find_last_of('\\') + 1) + "ZUpdater-called.txt";
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return 1;
    const char* line = GetCommandLineA();
    DWORD written = 0;
    WriteFile(f, line, static_cast<DWORD>(lstrlenA(line)), &written, nullptr);
    CloseHandle(f);
    return 0;
}
