#include "FilePrinter.h"

#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <cstring>
#include <sstream>

#include "Gallery.h"
#include "TestFiles.h"
#include "TestWindows.h"

namespace {
constexpr const char* kPrinter = "Microsoft Print to PDF";
constexpr const char* kDriver = "Wine PostScript Driver";
}  // namespace

std::string PrinterPortFile() { return "C:\\zsuite-printed.ps"; }

bool EnsureFilePrinter()
{
    HANDLE h = nullptr;
    char name[64];
    strcpy(name, kPrinter);
    if (OpenPrinterA(name, &h, nullptr)) {
        ClosePrinter(h);
        return true;
    }
    char dir[MAX_PATH];
    DWORD needed = 0;
    if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(dir), sizeof dir,
                                    &needed))
        return false;
    const std::string ppd = std::string(dir) + "\\zsuite-printer.ppd";
    if (!CopyFileA(HostToWindowsPath(ZSUITE_PRINTER_PPD).c_str(), ppd.c_str(), FALSE)) return false;
    DRIVER_INFO_3A driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>(kDriver);
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pDataFile = const_cast<char*>(ppd.c_str());
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                        APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY);
    PRINTER_INFO_2A info{};
    std::string port = PrinterPortFile();
    info.pPrinterName = name;
    info.pPortName = port.data();
    info.pDriverName = const_cast<char*>(kDriver);
    info.pPrintProcessor = const_cast<char*>("WinPrint");
    info.pDatatype = const_cast<char*>("RAW");
    h = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (!h) return false;
    ClosePrinter(h);
    return true;
}

PostScriptPages ReadPostScript(const std::string& path)
{
    PostScriptPages out;
    std::istringstream in(ReadWholeFile(path));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("%%Pages:", 0) == 0 && line.find("atend") == std::string::npos) {
            out.pages = atoi(line.c_str() + 8);
        } else if (line.rfind("%%Orientation:", 0) == 0) {
            out.orientation = line.substr(15);
        } else if (line.rfind("%%BeginFeature: *PageSize ", 0) == 0) {
            out.paperSize = line.substr(26);
        } else if (line.rfind("%zsuite-page: ", 0) == 0) {
            out.marks.push_back(line.substr(14));
        }
    }
    return out;
}

bool RenderFirstPageToGallery(const std::string& psPath, const std::string& name)
{
    const std::string gs = HostToWindowsPath("/usr/bin/gs");
    if (gs.empty() || !FileExists(gs)) return false;
    const std::string png = GalleryFolder() + "\\" + name + ".png";
    // Beside the picture under a plain name: the host program gets an ASCII path.
    const std::string ps = GalleryFolder() + "\\" + name + ".ps";
    DeleteFileA(png.c_str());
    if (!CopyFileA(psPath.c_str(), ps.c_str(), FALSE)) return false;
    std::string cmd = "\"" + gs +
                      "\" -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r50 -dFirstPage=1 "
                      "-dLastPage=1 -sOutputFile=" +
                      WindowsToHostPath(png) + " " + WindowsToHostPath(ps);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
        return false;
    if (pi.hProcess) CloseHandle(pi.hProcess);
    if (pi.hThread) CloseHandle(pi.hThread);
    // A host program has no handle to wait on: wait for its picture to be complete.
    const bool done =
        PumpUntil([&] { return ReadWholeFile(png).find("IEND") != std::string::npos; }, 20000);
    DeleteFileA(ps.c_str());
    return done;
}
