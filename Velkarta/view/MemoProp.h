// The settings dialog's memo page ("メモの編集"): the text of the memo the memo tool
// clicked, in a multi-line edit, and a button that writes the text to tmp\memo.txt and
// opens it in Notepad. The main panel sets the memo and its chart's period letter before
// it shows the page; closing the dialog applies it (ApplyEdit) and records the step.
#pragma once

#include <string>

#include "ZPropertyPanelCanpusBase.h"

class ChartApliElement;
class GraphDrawElement;
struct GraphStyle;
class ZPanelButtonElement;
class ZPanelLabelElement;
class ZPanelMultiLineEditElement;

constexpr int kMemoExportCommand = 148;

class MemoProp : public ZPropertyPanelCanpusBase {
public:
    MemoProp(char* caption, int left, int top, int width, int height, ChartApliElement* apli,
             GraphStyle* const styles[4]);

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void UpdateThemaColor() override;
    // The memo's text into the edit (empty without a memo); the page is unchanged again.
    void InitPanel() override;

    // The memo to edit, the letter of its chart ("d", "w", "m", "y") and the code it is
    // drawn on: the page keeps the memo's key and text, not the object, which a finishing
    // load or an undo may free while the page is open. A null memo leaves the page without one.
    void SetMemo(const GraphDrawElement* memo, const char* period, const char* code = "");
    struct Key {
        int id = 0;
        std::string period, code;
    };
    // The key of the memo the page edits (an empty period: none).
    const Key& GetKey() const { return key; }
    const char* GetKikan() const { return kikan; }
    // The folder memo.txt is written to (the program's tmp folder).
    void SetTmpFolder(const std::string& folder) { tmpFolder = folder; }
    // The dialog's closing step, given the memo the key finds now (null when it is gone):
    // when the edit's text differs from the memo's, the text (cut to 4,095 bytes on a
    // character boundary) becomes the memo's and true comes back for the caller to record
    // the step.
    bool ApplyEdit(GraphDrawElement* memo);
    int IsChange() const { return isChange; }
    // Writes the edit's text to memo.txt and opens it in Notepad; false when the file
    // cannot be written (nothing is started then).
    bool ExportToNotepad();

    ZPanelMultiLineEditElement* GetEdit() const { return edit; }
    ZPanelButtonElement* GetExportButton() const { return exportBt; }

private:
    ChartApliElement* apli;
    GraphStyle* styles[4];
    int labelCount = 1;
    ZPanelLabelElement* section;  // the canvas's elements
    ZPanelMultiLineEditElement* edit;
    Key key;
    std::string memoText;  // the memo's text when it was set
    char kikan[64] = {};
    int isChange = 0;
    ZPanelButtonElement* exportBt;
    std::string tmpFolder;
};
