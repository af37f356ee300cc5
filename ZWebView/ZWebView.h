// What the library exports besides its panels: a class, a function and a variable that
// nothing uses, kept because programs built against earlier versions may import them.
#pragma once

#include "ZWebViewExport.h"

class ZWEBVIEW_API CZWebView {
public:
    CZWebView();
};

extern ZWEBVIEW_API int nZWebView;
// Returns 42.
ZWEBVIEW_API int fnZWebView();
