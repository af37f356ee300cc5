/*
 * Puts up a page for moving one code's price data out to a CSV file or in from one, and holds the
 * three steps that do that work. The constructor makes the elements with no size, OnCreate shows
 * them in the canvas area and OnSize gives them their places. A button press goes through
 * OnCommand to the parent window with the page's pointer attached. The free functions at the end
 * then take the code and path from the page and write their outcome back through ShowResult or
 * SetFilePath.
 */
#include "DataImportExportP.h"

#include <cstdio>

#include "IntakePageLook.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelButtonElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelFileDroperElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZSharedIcons.h"
#include "ZStringList.h"
#include "model/ChartApliElement.h"
#include "model/CodeList.h"
#include "model/KabukaCsvFile.h"

namespace {

char* Text(const char* s) { return const_cast<char*>(s); }


}  // namespace

DataImportExportP::DataImportExportP(char* caption, int left, int top, int width, int height,
                                     ChartApliElement* apliElement)
    : ZPropertyPanelCanpusBase(caption, left, top, width, height, apliElement), apli(apliElement)
{
    GetDaimeiLb()->SetCaption(Text("データの作成"));
    GetSetsumeiLb()->SetCaption(Text("データベースをエクスポート、インポートします。"));
    exportLabel = MakeHeading(this, "エクスポート");
    importLabel = MakeHeading(this, "インポート");
    csvLabel = CreateZPanelLabelElement(Text(""), 0, 0, 0, 0);
    csvLabel->SetInitCaption("csvファイル");
    csvLabel->GetFontable()->SetFormat(DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    exportButton = CreateZPanelButtonElement(Text("エクスポート"), 0, 0, 0, 0);
    codeEdit = CreateZPanelHankakuEditElement(Text(""), 0, 0, 0, 0);
    file = CreateZPanelFileDroperElement(Text(""), 0, 0, 0, 0);
    file->GetOkList()->CreateStringElm(".csv");
    explanation = CreateZPanelLabelElement(Text(""), 0, 0, 0, 0);
    explanation->SetInitCaption(
        "csvファイルをドラッグアンドドロップしてください。インポート後、そのcsvファイルのデータがデータベースに登録されます。\r\n"
        "1列目:日付、2列目:始値、3列目:高値、4列目:安値、5列目:終値、6列目:出来高としてください。");
    explanation->GetFontable()->SetFontSize(9);
    // DT_WORDBREAK lets the text wrap and honours its \r\n. DT_SINGLELINE, as used for csvLabel,
    // would run both sentences together on one line.
    explanation->GetFontable()->SetFormat(DT_WORDBREAK);
    importButton = CreateZPanelButtonElement(Text("インポート"), 0, 0, 0, 0);
    result = CreateZPanelLabelElement(Text(""), 0, 0, 0, 0);
    result->GetFontable()->SetFormat(DT_WORDBREAK);
    folder = CreateZPanelIconButtonElement(Text("フォルダを開く"), 0, 0, 0, 0);
    folder->SetDefIcon(GetOpenFolderIcon());
    folder->SetDefIconWidth(16);
    folder->SetDefIconHeight(16);
}

void DataImportExportP::Show(HWND parent, int id)
{
    SetHWND(MakePageWindow(this, "DataImportExportP", parent, id));
}

LRESULT DataImportExportP::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The base goes first because the elements below are shown inside the canvas area's window,
    // which has to exist by then.
    ZPropertyPanelCanpusBase::OnCreate(hwnd, wParam, lParam);
    HWND area = GetCanpusPanelArea()->GetHWND();
    for (ZPanelControlElement* e : std::initializer_list<ZPanelControlElement*>{exportLabel, importLabel, csvLabel, codeEdit,
                                                                                file, explanation, result})
        e->Show(area, 1);
    // The buttons carry ids of their own because OnCommand tells them apart by id. The elements
    // above share id 1, which it does not look for.
    exportButton->Show(area, 159);
    importButton->Show(area, 158);
    folder->Show(area, 272);
    return 0;
}

LRESULT DataImportExportP::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnSize(hwnd, wParam, lParam);
    // The description is collapsed to no size.
    const RECT c = LayoutPropertyHead(this, hwnd, 180, SIZE{0, 0});
    GetSetsumeiLb()->Move(0, 0, 0, 0, 0);
    ZPanelLabelElement* title = GetDaimeiLb();
    // Each Move reads the edges of elements already placed, so the order of these calls matters.
    // With the title ending at 100, the export heading takes 110 to 135, the code field 155 to 180
    // and the export button 190 to 215.
    exportLabel->Move(GetIConLb()->GetLeft(), title->GetBottom() + 10, c.right - 30, 25, 0);
    // The field and the button below it both end 10 inside the heading's right edge: with that
    // edge at 670 they start at 310 and 560 and both end at 660.
    codeEdit->Move(exportLabel->GetRight() - 10 - 350, exportLabel->GetBottom() + 20, 350, 25, 0);
    exportButton->Move(exportLabel->GetRight() - 10 - 100, codeEdit->GetBottom() + 10, 100, 25, 0);
    importLabel->Move(exportLabel->GetLeft(), exportButton->GetBottom() + 20, exportLabel->GetWidth(), 25, 0);
    csvLabel->Move(importLabel->GetLeft() + 20, importLabel->GetBottom() + 10, 100, 25, 0);
    file->Move(csvLabel->GetRight() + 5, csvLabel->GetTop(), 540, 25, 0);
    folder->Move(file->GetRight() - 25, file->GetBottom() + 5, 25, 25, 0);
    explanation->Move(file->GetLeft(), folder->GetBottom() + 2, file->GetWidth(), 60, 0);
    importButton->Move(importLabel->GetRight() - 10 - 100, explanation->GetBottom() + 10, 100, 25, 0);
    result->Move(exportLabel->GetLeft() + 25, importButton->GetBottom() + 150, 440, 90, 0);
    SetViewWidth(700);
    SetViewHeight(750);
    Repaint();
    return 0;
}

LRESULT DataImportExportP::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnCommand(hwnd, wParam, lParam);
    const int id = LOWORD(wParam);
    // For these ids lParam becomes the page itself. The cast to ZControl* comes before the one to
    // LPARAM, so a receiver must cast back to ZControl* first; another pointer type could give a
    // different address.
    const bool withPage = id == 158 || id == 159 || id == 272 || id == ZPROPERTY_BACK;
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam,
                 withPage ? reinterpret_cast<LPARAM>(static_cast<ZControl*>(this)) : lParam);
    return 0;
}

void DataImportExportP::InitPanel()
{
    ZPropertyPanelCanpusBase::InitPanel();
    file->SetCaption("");
    result->SetCaption("");
    // Without a current code the field keeps whatever it already holds.
    if (CodeElm* code = apli->GetCurrentCode()) codeEdit->SetCaption(code->GetCode());
    if (GetHWND()) OnSize(GetHWND(), 1, 1);
}

// Both getters return copies, so a step keeps its value even if the field changes while a file
// dialog is open.
std::string DataImportExportP::Code() const { return codeEdit->PeekCaption(); }
std::string DataImportExportP::FilePath() const { return file->PeekCaption(); }

void DataImportExportP::SetFilePath(const char* path)
{
    file->SetCaption(path);
    if (GetHWND()) OnSize(GetHWND(), 1, 1);
}

void DataImportExportP::ShowResult(const std::string& text)
{
    result->SetCaption(text.c_str());
    // A repaint is enough here: the result label has a fixed area of 440 by 90, whatever the
    // length of the text.
    if (GetHWND()) Repaint();
}

void DataImportExportP::UpdateThemaColor()
{
    const ChartPalette& p = *apli;
    LookPage(this, p);
    for (ZPanelControlElement* l : std::initializer_list<ZPanelControlElement*>{GetDaimeiLb(), GetSetsumeiLb(), csvLabel,
                                                                                explanation, result, folder})
        LookLabel(l, p);
    LookHeading(exportLabel, p);
    LookHeading(importLabel, p);
    LookEdit(codeEdit, p);
    LookEdit(file, p);
    LookButton(exportButton, p);
    LookButton(importButton, p);
    if (GetHWND()) Repaint();
}

// ---- the main panel's steps ----

void ExportKabukaCsvStep(ChartApliElement* apli, DataImportExportP* page, HWND owner)
{
    const std::string code = page->Code();
    // The data is fetched before any dialog opens, so a failure is reported without first asking
    // for a file name.
    const KabukaExport e = ExportKabukaCsv(apli->GetKabukaSqlElm(), code.c_str());
    if (e.result != KabukaExport::OK) {
        page->ShowResult(ExportFailureText(e, code.c_str()));
        return;
    }
    char name[MAX_PATH] = {};
    // A title of "Chart" and code 7203 suggest "Chart_export_7203.csv". snprintf cuts a longer
    // name to fit and still ends it with a zero.
    std::snprintf(name, sizeof name, "%s_export_%s.csv", apli->GetApliTitle(), code.c_str());
    const std::string chosen = ChooseCsvFile(owner, true, "CSVファイル (*.csv)\0*.csv\0すべてのファイル (*.*)\0*.*\0\0",
                                             "CSVファイルに保存します。", "csv", name);
    // No choice ends the step quietly, and the label keeps its earlier text.
    if (chosen.empty()) return;
    bool written = false;
    // Binary mode writes the bytes exactly as built; text mode on Windows would turn every \n into
    // \r\n.
    if (FILE* out = std::fopen(chosen.c_str(), "wb")) {
        written = std::fwrite(e.text.data(), 1, e.text.size(), out) == e.text.size();
        // fclose stands first in the expression so that the file is closed even after a short
        // write. Its own failure counts too, since buffered bytes may reach the disk only at this
        // point.
        written = std::fclose(out) == 0 && written;
    }
    page->ShowResult(written ? ExportWrittenText(chosen.c_str()) : std::string(kExportWriteFailed));
}

void ImportKabukaCsvStep(ChartApliElement* apli, DataImportExportP* page)
{
    const std::string code = page->Code();
    const std::string path = page->FilePath();
    // Success and failure both pass through ImportResultText, so each import replaces the previous
    // message.
    page->ShowResult(ImportResultText(ImportKabukaCsv(apli->GetKabukaSqlElm(), code.c_str(), path.c_str())));
}

void ChooseImportFileStep(DataImportExportP* page, HWND owner)
{
    const std::string chosen =
        ChooseCsvFile(owner, false, "CSVファイル(*.csv)\0*.csv\0\0", "CSVファイルをセットします。", ".csv");
    // Choosing only fills the file field; the import itself waits for command 158. An empty choice
    // leaves the earlier path in place.
    if (!chosen.empty()) page->SetFilePath(chosen.c_str());
}
