// Framed fields onto which the user drops one file from the shell. The field shows the
// file's small icon and full path, and the path becomes the control's caption, where the
// owner reads it. The kinds take only their file types, known by the ending of the file
// name in any letter case (a name ending in .JPG or .jpg is a JPEG file; photo.jpg.txt
// is not), and refuse the others in a message box, keeping the path shown before.
// The field registers its window for file drops when it is created.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <initializer_list>
#include <string>

#include "ZControl.h"
#include "ZfcExport.h"

class ZFC_API ZFileDroper : public ZControl {
public:
    ZFileDroper(char* caption, int left, int top, int width, int height);
    // Destroys the icon last shown.
    ~ZFileDroper() override;

    void Show(HWND parent, int id) override;
    // Frame, white field, then the file's icon and path.
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Takes the first dropped path (any file for this base field).
    LRESULT OnDropFiles(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // The icon of the path shown, owned by the field.
    HICON GetIcon() const { return icon; }
    void SetIcon(HICON h);

protected:
    // Takes the first path of the drop when its name ends with one of the endings (no
    // endings: any path), else shows the refusal; a path longer than 255 bytes is refused
    // whole, with a message and a log line, never cut; frees the drop in every case.
    void TakeDrop(HWND hwnd, HDROP drop, std::initializer_list<const char*> endings,
                  const char* refusal);

private:
    HICON icon = nullptr;
    std::string iconPath;  // the path the icon was taken from
};

class ZFC_API ZJpgFileDroper : public ZFileDroper {
public:
    using ZFileDroper::ZFileDroper;
    void Show(HWND parent, int id) override;
    LRESULT OnDropFiles(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

class ZFC_API ZJpgPngFileDroper : public ZFileDroper {
public:
    using ZFileDroper::ZFileDroper;
    void Show(HWND parent, int id) override;
    LRESULT OnDropFiles(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

class ZFC_API ZPdfFileDroper : public ZFileDroper {
public:
    using ZFileDroper::ZFileDroper;
    void Show(HWND parent, int id) override;
    LRESULT OnDropFiles(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

class ZFC_API ZPdfPngFileDroper : public ZFileDroper {
public:
    using ZFileDroper::ZFileDroper;
    void Show(HWND parent, int id) override;
    LRESULT OnDropFiles(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

class ZFC_API ZCsvFileDroper : public ZFileDroper {
public:
    using ZFileDroper::ZFileDroper;
    void Show(HWND parent, int id) override;
    LRESULT OnDropFiles(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};
