// A list of (message, handler) pairs for programs that keep message handlers outside
// their classes. Lookup returns the first handler registered for a message.
#pragma once

#include <windows.h>
#include "ZfcExport.h"

typedef int (*ZMsgHandler)(HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result);

class ZFC_API MsgMap {
public:
    MsgMap(UINT message = 0, ZMsgHandler handler = nullptr);
    MsgMap* GetNext() const { return next; }
    void SetNext(MsgMap* m) { next = m; }
    UINT GetMsg() const { return message; }
    ZMsgHandler GetHandler() const { return handler; }

private:
    UINT message;
    MsgMap* next;
    ZMsgHandler handler;
};

class ZFC_API ZMessageMap {
public:
    ZMessageMap();
    ~ZMessageMap();
    MsgMap* CreateMsgHandler(UINT message, ZMsgHandler handler);
    MsgMap* GetFirstMsg() const { return head.GetNext(); }
    // Runs the handler of `message`; returns its int result, or 0 when none is registered.
    int Dispatch(UINT message, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result) const;

    ZMessageMap(const ZMessageMap&) = delete;
    ZMessageMap& operator=(const ZMessageMap&) = delete;

private:
    void initialize();
    void ReleaseList();

    MsgMap head;
    MsgMap* last;
};
