// How the notice pop-up's "開く" and close mark stand out on their own ground in each
// state their painters draw that a user can meet: at rest, under the pointer, and "開く"
// selected. Read from the buttons' windows: the ground is a button's commonest colour,
// and a low `nth` strongest pixel against it stands for the strokes (InkContrast).
#pragma once

#include <windows.h>

#include <vector>

#include "Input.h"
#include "Pixels.h"
#include "ZDrawIconItem.h"
#include "ZLabelButtonX.h"
#include "ZToumeiPopup.h"

struct NoticeContrast {
    const char* state;
    bool text;     // "開く"'s text, else the close mark (a shape)
    bool hovered;  // under the pointer
    double contrast;
};

inline std::vector<NoticeContrast> NoticeContrasts(ZApliPopup* notice)
{
    ZLabelButtonX* label = notice->GetOpenLb();
    HWND open = label->GetHWND(), close = notice->GetCloseButton()->GetHWND();
    const RECT insideLabel{8, 6, 62, 29}, wholeClose{0, 0, 40, 30};
    const struct {
        const char* state;
        HWND button;
        RECT area;
        int nth;
        bool hovered;
        bool selected;
    } states[] = {
        {"開く at rest", open, insideLabel, 15, false, false},
        {"開く under the pointer", open, insideLabel, 15, true, false},
        {"開く selected", open, insideLabel, 15, false, true},
        {"× at rest", close, wholeClose, 4, false, false},
        {"× under the pointer", close, wholeClose, 4, true, false},
    };
    std::vector<NoticeContrast> out;
    for (const auto& s : states) {
        label->isSelect(s.selected ? 1 : 0);
        double contrast = 0;
        auto read = [&] { contrast = InkContrast(CaptureWindow(s.button), s.area, s.nth); };
        if (s.hovered) input::HoverWhile(s.button, 20, 15, read);
        else read();
        out.push_back(NoticeContrast{s.state, s.button == open, s.hovered, contrast});
    }
    label->isSelect(0);
    return out;
}
