// The schedule entries a schedule day cell lists: a `SchejyuruElement` is one entry, its
// line text (`Str`), key, icon, colours, fonts and the texts of the entry record (title,
// time, warning dates, visibility, person in charge, date); a `SchejyuruList` holds the
// entries of one day and owns them.
//
// Every text setter copies within its field and cuts an overlong text on a Shift-JIS
// character boundary: 255 bytes for the 256-byte fields, 1023 for Koukaihani.
#pragma once

#include <windows.h>

#include <memory>

#include "Colorable.h"
#include "Fontable.h"
#include "IconWriter.h"
#include "ZStringListX.h"
#include "ZfcExport.h"

class ZFC_API SchejyuruElement : public ZStringXKeyElement, public IconWriter {
public:
    SchejyuruElement();
    ~SchejyuruElement() override;

    // The entry's text background is the default colour (owned).
    Colorable* GetBackGroundC() const { return backGroundC.get(); }
    Colorable* GetPenC() const { return penC.get(); }
    // The font of the entry's line in a day cell (owned).
    Fontable* GetFontable() const { return fontable.get(); }
    // The font of the entry in pop-up lists; a day cell stores there the largest size at
    // which the line fits (owned).
    Fontable* GetPopFontable() const { return popFontable.get(); }

    const char* GetTempData() const { return tempData; }
    void SetTempData(const char* text);
    const char* GetTime() const { return time; }
    void SetTime(const char* text);
    const char* GetKeikokubi() const { return keikokubi; }
    void SetKeikokubi(const char* text);
    const char* GetKeikokued() const { return keikokued; }
    void SetKeikokued(const char* text);
    const char* GetKoukaihani() const { return koukaihani; }
    void SetKoukaihani(const char* text);
    const char* GetTitle() const { return title; }
    void SetTitle(const char* text);
    const char* GetTantou() const { return tantou; }
    void SetTantou(const char* text);
    const char* GetHiduke() const { return hiduke; }
    void SetHiduke(const char* text);

    COLORREF GetScFontColor() const { return scFontColor; }
    void SetScFontColor(COLORREF c) { scFontColor = c; }
    COLORREF GetScBuckColor() const { return scBuckColor; }
    void SetScBuckColor(COLORREF c) { scBuckColor = c; }
    // The colour of completed entries.
    COLORREF GetKanryoColor() const { return kanryoColor; }
    void SetKanryoColor(COLORREF c) { kanryoColor = c; }

    // The source row the entry was made from (not owned).
    ZListXElement* GetSqrow() const { return sqrow; }
    void SetSqrow(ZListXElement* row) { sqrow = row; }

    SchejyuruElement(const SchejyuruElement&) = delete;
    SchejyuruElement& operator=(const SchejyuruElement&) = delete;

private:
    std::unique_ptr<Colorable> backGroundC;
    std::unique_ptr<Colorable> penC;
    std::unique_ptr<Fontable> fontable;
    std::unique_ptr<Fontable> popFontable;
    char tempData[256] = {};
    char time[256] = {};
    char keikokubi[256] = {};
    char keikokued[256] = {};
    char koukaihani[1024] = {};
    char title[256] = {};
    char tantou[256] = {};
    char hiduke[256] = {};
    COLORREF scFontColor = 0;
    COLORREF scBuckColor = 0;
    COLORREF kanryoColor = 0x0000CC;
    ZListXElement* sqrow = nullptr;
};

class ZFC_API SchejyuruList : public ZStringListX {
public:
    SchejyuruList();
    ~SchejyuruList() override;
    // Appends a new entry with its defaults and returns it.
    SchejyuruElement* CreateSchejyuruElm();
};
