// The older string list: the item source of combo boxes, drop-down pop-ups and menus.
// A doubly linked list with a dummy head, a last pointer and a count; positions count
// from 1; the list owns its elements. Texts are Shift-JIS, cut to fit their buffers at
// a character boundary.
#pragma once

#include <windows.h>

#include "Colorable.h"
#include "Fontable.h"
#include "ZfcExport.h"

class ZFC_API ZStringElement {
public:
    ZStringElement();
    virtual ~ZStringElement();
    virtual void SetNextStringElm(ZStringElement* e);
    virtual ZStringElement* GetNextStringElm();
    virtual void SetPrevStringElm(ZStringElement* e);
    virtual ZStringElement* GetPrevStringElm();
    // Clears the text and the links.
    virtual void initialize();

    char* GetStr() { return str; }
    void SetStr(const char* text);

    ZStringElement(const ZStringElement&) = delete;
    ZStringElement& operator=(const ZStringElement&) = delete;

private:
    char str[260];
    ZStringElement* next;
    ZStringElement* prev;
};

class ZFC_API ZStringKeyElement : public ZStringElement {
public:
    ZStringKeyElement();
    void initialize() override;
    char* GetKeyStr() { return keyStr; }
    void SetKeyStr(const char* key);

private:
    char keyStr[256];
};

class ZFC_API ZStringCheckElement : public ZStringElement {
public:
    ZStringCheckElement();
    void initialize() override;
    int GetChecked() const { return checked; }
    void SetChecked(int v) { checked = v; }

private:
    int checked;
};

class ZFC_API ZStringIconElement : public ZStringElement {
public:
    ZStringIconElement();
    void initialize() override;
    // Not owned.
    HICON GetDefIcon() const { return defIcon; }
    void SetDefIcon(HICON h) { defIcon = h; }

private:
    HICON defIcon;
};

class ZFC_API ZStringPenElement : public ZStringElement {
public:
    ZStringPenElement();
    void initialize() override;
    virtual void SetPenStyle(int v);
    virtual void SetPenWidth(int v);
    virtual void SetPenCr(COLORREF cr);

    int GetPenStyle() const { return penStyle; }
    int GetPenWidth() const { return penWidth; }
    COLORREF GetPenCr() const { return penCr; }
    // Dash lengths; an index outside 0..15 gives 0.
    DWORD GetPStyle(int i) const { return i >= 0 && i < 16 ? pStyle[i] : 0; }
    DWORD* GetPStyle() { return pStyle; }
    int GetCStyle() const { return cStyle; }
    void SetCStyle(int v) { cStyle = v; }

private:
    int penStyle;
    int penWidth;
    COLORREF penCr;
    DWORD pStyle[16];
    int cStyle;
};

class ZFC_API ZStringFontElement : public ZStringElement {
public:
    ZStringFontElement();
    ~ZStringFontElement() override;
    // Gives the element a new default font description.
    void initialize() override;
    Fontable* GetFontable() { return fontable; }

private:
    Fontable* fontable;
};

class ZFC_API ZStringColorElement : public ZStringElement {
public:
    ZStringColorElement();
    ~ZStringColorElement() override;
    // Gives the element a new default colour set.
    void initialize() override;
    Colorable* GetColorable() { return colorable; }

private:
    Colorable* colorable;
};

class ZFC_API ZStringList {
public:
    ZStringList();
    // Deletes every element, then the dummy head.
    virtual ~ZStringList();
    // Deletes every element and leaves the list empty and usable.
    virtual void Release();
    // Forgets the elements without deleting them.
    virtual void initialize();

    ZStringElement* GetDummyStringElm() const { return dummy; }
    ZStringElement* GetFirstStringElm() const;
    ZStringElement* GetLastStringElm() const { return last; }
    void SetLastStringElm(ZStringElement* e) { last = e; }
    void SetLastElement(ZStringElement* e) { last = e; }
    int GetElmCount() const { return count; }

    ZStringElement* CreateStringElm(const char* text);
    ZStringCheckElement* CreateCheckElm(const char* text, int checked);
    ZStringIconElement* CreateIconStringElm(const char* text, HICON icon);
    ZStringPenElement* CreatePenStringElm(const char* text, int style, int width, COLORREF cr);
    ZStringFontElement* CreateFontStringElm(const char* text);
    ZStringColorElement* CreateColorStringElm(const char* text, COLORREF cr);

    // 1-based; null outside 1..count.
    ZStringElement* GetIndexStringElm(int n) const;
    // 1-based position of e; 0 when e is not in the list.
    int GetIndexElm(ZStringElement* e) const;
    // The first element whose text equals `text`.
    ZStringElement* SeachStringElm(const char* text) const;
    // The first element whose text occurs in `text` (an empty text occurs everywhere).
    ZStringElement* SeachStringElmAble(const char* text) const;
    // The largest number the texts read as (leading digits), at least 0.
    int SeachMaximumStringElmAble() const;
    // The same, counting only numbers smaller than `limit`.
    int SeachMaximumStringElmAble(int limit) const;
    int GetAllStringCount() const;

    ZStringElement* GetRateElement(ZStringElement* a, ZStringElement* b) const;
    void Insert(ZStringElement* a, ZStringElement* b);
    // Stable sort by text: non-zero ascending, 0 descending.
    void InsertableSort(int ascending);

    ZStringList(const ZStringList&) = delete;
    ZStringList& operator=(const ZStringList&) = delete;

protected:
    template <class E>
    E* Add(E* e, const char* text);

private:
    ZStringElement* dummy;
    ZStringElement* last;
    int count;
};

class ZFC_API ZStringKeyList : public ZStringList {
public:
    using ZStringList::CreateStringElm;
    ZStringKeyElement* CreateStringElm(const char* text, const char* key);
};

class ZFC_API ZStringCheckList : public ZStringList {};
