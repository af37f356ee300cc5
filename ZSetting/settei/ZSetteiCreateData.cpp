/*
 * Runs three settings pages that let the user choose the folder for created data, the master
 * folder, or both. Each constructor builds the frame and path rows, OnCreate shows them on the
 * canvas and OnSize places them. The browse command puts the chosen folder into a row's label, and
 * that caption holds the choice until Update reads it and writes it to the settings database. Only
 * after a successful save does Update report it in the status bar and make the caption the initial
 * one; the two pages with a master folder also hand it to the application object.
 */
#include "ZSetteiCreateData.h"

#include <string>

#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZSharedIcons.h"
#include "settei/PageSteps.h"
#include "ZSetteiStore.h"
#include "settei/SetteiWindow.h"

using settei::CaptionOf;
using settei::KeepCaption;

namespace {
constexpr const char* kDataTitle = "データーの作成先";
constexpr const char* kDataDescription =
    "データの作成先フォルダーを選択します。ここで選択されたフォルダーの直下にデータを作成します。";
constexpr const char* kMasterDescription =
    "マスターフォルダーを選択します。ここで選択されたフォルダーの直下にマスターデータを作成、"
    "マスターデータの参照先となります。";

COLORREF Ground(ZCanpusPanelX* page) { return page->GetCanpusPanelArea()->GetBackGroundC()->GetDefCr(); }

// The chosen folder's row tells the page's parent, lParam the page's window.
LRESULT Browse(HWND hwnd, WPARAM wParam, ZPanelLabelElement* path)
{
    // Without a chosen folder the parent hears nothing. Otherwise it is notified after the caption
    // has changed, so it can read the new path while handling the message.
    if (!settei::ChooseFolderInto(hwnd, path)) return 0;
    SendMessageA(GetParent(hwnd), WM_COMMAND, wParam, reinterpret_cast<LPARAM>(hwnd));
    return 0;
}

// Puts the path in double quotes between the two texts: C:\Data gives データーの作成先を"C:\Data"に設定しました。
std::string Quoted(const char* before, const std::string& path, const char* after)
{
    return std::string(before) + "\"" + path + "\"" + after;
}
}  // namespace

// ---- ZSetteiCreateData ----

ZSetteiCreateData::ZSetteiCreateData(char* caption, int left, int top, int width, int height, ZApliElement* apli)
    : ZSetteiPanelElement(caption, left, top, width, height, apli)
{
    frame.Build(this, GetFolderSetteiIcon(), kDataTitle, {"データーの作成先の場所"});
    frame.title->GetFontable()->SetFontSize(8);
    row.Build(this, "データーの作成先：", Ground(this));
}

ZSetteiCreateData::~ZSetteiCreateData() = default;

void ZSetteiCreateData::Show(HWND parent, int id) { settei::ShowSetteiWindow(this, "zsetteicreatedata", parent, id); }

LRESULT ZSetteiCreateData::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The canvas window comes first because the frame and the row are created inside it.
    HWND area = CreateCanvas(hwnd, wParam, lParam);
    frame.Show(area);
    row.Show(area);
    return 0;
}

LRESULT ZSetteiCreateData::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The order matters: the row is placed from the first section, which the frame has just laid
    // out, and FitView is given controls already in their final places.
    frame.Layout(SizeCanvas(hwnd, wParam, lParam));
    row.Layout(frame.sections[0]);
    FitView(row.path, row.button);
    return 0;
}

LRESULT ZSetteiCreateData::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The canvas's own commands (scrolling, focus) stay with it; nothing else but 275
    // is acted on or passed on.
    if (LOWORD(wParam) != ZSETTEI_BROWSE) return ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    Browse(hwnd, wParam, row.path);
    Repaint();
    return 0;
}

void ZSetteiCreateData::DrawSetsumeiLb(ZPanelLabelElement* label) { label->SetCaption(kDataDescription); }

void ZSetteiCreateData::Update()
{
    ZApliElement* apli = ApliElementOf(GetApliState());
    const std::string path = CaptionOf(row.path);
    // Save has already told the user about a failure. Returning here leaves the caption counted as
    // edited, so the choice still shows as unsaved.
    if (!settei::SaveKoumoku(GetZSqlElement(), apli, {{"CreateDataPath", path}})) return;
    settei::ShowStatus(apli, Quoted("データーの作成先を", path, "に設定しました。"));
    KeepCaption(row.path);
}

// ---- ZSetteiCreateData2 ----

ZSetteiCreateData2::ZSetteiCreateData2(char* caption, int left, int top, int width, int height,
                                       ZApliElement* apli)
    : ZSetteiPanelElement(caption, left, top, width, height, apli)
{
    frame.Build(this, GetFolderSetteiIcon(), kDataTitle, {"データーの作成先の場所", "マスターフォルダーの場所"});
    frame.title->GetFontable()->SetLeftIndent(2);
    dataRow.Build(this, "", Ground(this), false);
    masterRow.Build(this, "", Ground(this), false);
}

ZSetteiCreateData2::~ZSetteiCreateData2() = default;

void ZSetteiCreateData2::Show(HWND parent, int id) { settei::ShowSetteiWindow(this, "ZSetteiCreateData2", parent, id); }

LRESULT ZSetteiCreateData2::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    HWND area = CreateCanvas(hwnd, wParam, lParam);
    frame.Show(area);
    dataRow.Show(area);
    masterRow.Show(area);
    return 0;
}

LRESULT ZSetteiCreateData2::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    frame.Layout(SizeCanvas(hwnd, wParam, lParam));
    ZPanelLabelElement* first = frame.sections[0];
    auto place = [](ZSetteiPathRow& r, ZPanelLabelElement* section) {
        // A section at left 20, bottom 60 and width 400 puts the path at left 30, top 70 and width
        // 390, so both end at 420.
        r.path->Move(section->GetLeft() + 10, section->GetBottom() + 10, section->GetWidth() - 10, 25, 0);
        r.PlaceButton();
    };
    place(dataRow, first);
    // The second section hangs 20 below the first row's button, so that row must be placed before
    // it, and the master row after it.
    frame.PlaceSection(1, dataRow.button->GetBottom() + 20);
    place(masterRow, frame.sections[1]);
    FitView(dataRow.path, masterRow.button);
    return 0;
}

LRESULT ZSetteiCreateData2::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) != ZSETTEI_BROWSE) return ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    // Both rows' buttons send the same command, so lParam tells them apart. The pointer is only
    // compared, not followed, and a sender that is neither button opens no dialog.
    auto* pressed = reinterpret_cast<ZPanelButtonElement*>(lParam);
    ZPanelLabelElement* path = pressed == dataRow.button ? dataRow.path
                               : pressed == masterRow.button ? masterRow.path
                                                             : nullptr;
    if (!path) return 0;
    Browse(hwnd, wParam, path);
    Repaint();
    return 0;
}

void ZSetteiCreateData2::DrawSetsumeiLb(ZPanelLabelElement* label) { label->SetCaption(kDataDescription); }

void ZSetteiCreateData2::Update()
{
    ZApliElement* apli = ApliElementOf(GetApliState());
    const std::string data = CaptionOf(dataRow.path);
    const std::string master = CaptionOf(masterRow.path);
    auto write = [&](settei::SetteiDb& db) {
        // The master folder is written only once the data path has been. If either write fails the
        // lambda gives false, and Save reports it.
        return db.WriteKoumoku({{"CreateDataPath", data}}) && db.WriteMasterFolder(master.c_str());
    };
    if (!settei::Save(GetZSqlElement(), apli, write)) return;
    // The running application takes the new master folder only after the database has accepted it,
    // so a failed save leaves it on the old one.
    if (apli) apli->SetMasterFolderPath(master.c_str());
    settei::ShowStatus(apli, "保存しました。");
    KeepCaption(dataRow.path);
    KeepCaption(masterRow.path);
}

// ---- ZSetteiMasterDrive ----

ZSetteiMasterDrive::ZSetteiMasterDrive(char* caption, int left, int top, int width, int height,
                                       ZApliElement* apli)
    : ZSetteiPanelElement(caption, left, top, width, height, apli)
{
    frame.Build(this, GetMasterSetteiIcon(), "マスターフォルダーの設定", {"マスターフォルダーの場所"});
    row.Build(this, "フォルダー：", Ground(this));
}

ZSetteiMasterDrive::~ZSetteiMasterDrive() = default;

void ZSetteiMasterDrive::Show(HWND parent, int id) { settei::ShowSetteiWindow(this, "zsetteimasterdrive", parent, id); }

LRESULT ZSetteiMasterDrive::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    HWND area = CreateCanvas(hwnd, wParam, lParam);
    frame.Show(area);
    row.Show(area);
    return 0;
}

LRESULT ZSetteiMasterDrive::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    frame.Layout(SizeCanvas(hwnd, wParam, lParam));
    row.Layout(frame.sections[0]);
    FitView(row.path, row.button);
    return 0;
}

LRESULT ZSetteiMasterDrive::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The canvas's own commands (scrolling, focus) stay with it; nothing else but 275
    // is acted on or passed on.
    if (LOWORD(wParam) != ZSETTEI_BROWSE) return ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    Browse(hwnd, wParam, row.path);
    Repaint();
    return 0;
}

void ZSetteiMasterDrive::DrawSetsumeiLb(ZPanelLabelElement* label) { label->SetCaption(kMasterDescription); }

void ZSetteiMasterDrive::Update()
{
    ZApliElement* apli = ApliElementOf(GetApliState());
    // The caption is copied into a string first, because the same path is needed for the write,
    // the application object and the message.
    const std::string path = CaptionOf(row.path);
    auto write = [&](settei::SetteiDb& db) { return db.WriteMasterFolder(path.c_str()); };
    if (!settei::Save(GetZSqlElement(), apli, write)) return;
    if (apli) apli->SetMasterFolderPath(path.c_str());
    settei::ShowStatus(apli, Quoted("マスターフォルダーを", path, "に設定しました。"));
    // KeepCaption reads the label again after InitPanel, so if the caption changes during that
    // call, the changed text becomes the initial one. The status message still shows the path that
    // was saved.
    InitPanel();
    KeepCaption(row.path);
}
