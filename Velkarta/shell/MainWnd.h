// The chart program's main window: its record and what happens at its creation and
// destruction.
#pragma once

#include <windows.h>

class ZApliElement;

// Stored in the main window's extra bytes (index 0) as the last act of its creation.
struct MainWndState {
    ZApliElement* apli;
    HWND hwnd;
};

// Builds the application object, the program's folders and its log; 0 to go on.
LRESULT OnMainWndCreate(HWND hwnd);
// Writes the end of the run into the log, frees everything and ends the message loop.
void OnMainWndDestroy(MainWndState* state);
// The session ends (or may end): the log is written out.
void OnMainWndEndSession(MainWndState* state);
