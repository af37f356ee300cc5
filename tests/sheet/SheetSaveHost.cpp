// A program that keeps a sheet document open in the spreadsheet editor, as a program of
// the suite would, for the tests that end it half way through a save or start it again
// after a save that could not replace its working copy:
//   SheetSaveHost save <folder>   opens <folder>\doc.ztsd and saves it again and again,
//                                 each save one step that writes "v<n>" into A1 and B1;
//                                 after each save that succeeded, "<n>" is appended to
//                                 <folder>\progress.txt
//   SheetSaveHost open <folder> [<column> <text>]
//                                 opens the document as the editor does after a crash,
//                                 writes what it shows in A1 and B1 and every message it
//                                 gave into <folder>\opened.txt, then writes the text
//                                 ("after") into row 1 of the column (3, C1) and saves;
//                                 the last line says "saved" or "failed"
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TestWindows.h"
#include "ZApliElement.h"
#include "ZModalHook.h"
#include "ZPanelControlElement.h"
#include "ZPanelTableEditElement.h"
#include "ZTableCanpusPanelX.h"

namespace {

std::vector<std::string> messages;

INT_PTR Answer(ZModalCall* call)
{
    if (call->kind == ZMODAL_MESSAGEBOX && call->text) messages.push_back(call->text);
    return IDOK;
}

void Commit(ZTableCanpusPanelX& editor, int row, int column, const std::string& text)
{
    ZPanelTableEditElement* cell = editor.CellOf(row, column);
    if (!cell) return;
    cell->SetCaption(const_cast<char*>(text.c_str()));
    SendMessageA(editor.GetHWND(), WM_COMMAND, ZELEMENT_FOCUS_MOVED,
                 reinterpret_cast<LPARAM>(static_cast<ZPanelControlElement*>(cell)));
}

bool Save(ZTableCanpusPanelX& editor)
{
    if (!editor.CopyTmpCopydToBaseFileFile()) return false;
    editor.PrepareConnectMemoryDb();
    editor.RefleshdUpdCnt();
    return true;
}

void Append(const std::string& path, const std::string& line)
{
    if (FILE* f = std::fopen(path.c_str(), "ab")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

std::string Caption(ZTableCanpusPanelX& editor, int row, int column)
{
    ZPanelTableEditElement* cell = editor.CellOf(row, column);
    return cell && cell->PeekCaption() ? cell->PeekCaption() : "";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    const std::string mode = argv[1], folder = argv[2];
    ZSetModalHook(Answer);
    ZApliElement app;
    TestHost host(900, 500);
    ZTableCanpusPanelX editor(const_cast<char*>(""), 0, 0, 900, 450, &app);
    editor.Show(host.hwnd(), 1);
    editor.SetBaseDirFile(folder.c_str(), "doc.ztsd");
    if (!editor.CopyBaseFileToTmpCopydFile()) return 3;
    editor.RefleshdCopydFile(0);
    PumpMessages();
    if (mode == "save") {
        for (int n = 1;; ++n) {
            const std::string value = "v" + std::to_string(n);
            Commit(editor, 1, 1, value);
            Commit(editor, 1, 2, value);
            if (Save(editor)) Append(folder + "\\progress.txt", std::to_string(n));
        }
    }
    const std::string out = folder + "\\opened.txt";
    Append(out, Caption(editor, 1, 1) + "|" + Caption(editor, 1, 2));
    for (const std::string& m : messages) Append(out, m);
    const int column = argc >= 5 ? std::atoi(argv[3]) : 3;
    Commit(editor, 1, column, argc >= 5 ? argv[4] : "after");
    Append(out, Save(editor) ? "saved" : "failed");
    DestroyWindow(editor.GetHWND());
    return 0;
}
