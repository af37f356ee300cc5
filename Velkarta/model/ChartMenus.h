// The menus of the chart program's main panel, window-free: which items each menu lists
// in the current state, how wide it opens, and what choosing an item (known by its
// caption) does.
#pragma once

#include <string>
#include <vector>

enum class ChartMenu { DrawTools, File, Window, Settei, Help, Compact, Periods, Navigation };

// The icon an item shows.
enum class MenuIconKind {
    None,
    Program110, Program111, Program112, Program114, Program115, Program144, Program146,  // the program's
    Text,     // the framework's text icon
    Fusen,    // the framework's note icon
    File,     // the framework's file icon: a recent document
};

struct ChartMenuItem {
    std::string caption;
    MenuIconKind icon = MenuIconKind::None;
    bool ticked = false;
    bool line = false;  // a separator line below the item
};

// What the menus depend on.
struct ChartMenuState {
    int drawTool = 0;                  // 0 none, 1..9 in the drawing-tool menu's order
    std::vector<std::string> recent;   // recent documents, newest first
    bool detached[4] = {};             // daily, weekly, monthly, yearly window shown
};

std::vector<ChartMenuItem> MenuItems(ChartMenu menu, const ChartMenuState& state);
int MenuWidth(ChartMenu menu, const ChartMenuState& state);

// What a chosen item does: the first rule that matches its caption.
struct MenuAction {
    enum Kind {
        Nothing,
        WebPage,       // text: the page's path on the web site
        Update,        // ask, then update at exit
        VersionPage,
        OpenMenu,      // menu: one of the five title-bar menus
        Tool,          // value: the tool's number
        Property,      // command 323
        FileCommand,   // value: 0 new, 1 print, 2 open, 3 save, 4 save as
        RecentFile,    // the caption is the path
        Command,       // value: the command id, sent with lParam 0
        Navigate,      // value: the command id, sent with the menu's lParam, after the focus
        Detach,        // value: 1125..1128, sent with high word 32926
        CloseWindow,   // value: the period 0..3 whose window closes (command 61536)
    };
    Kind kind = Nothing;
    int value = 0;
    std::string text;
    ChartMenu menu = ChartMenu::File;
};
// `fileIcon` is whether the chosen item carries the framework's file icon.
MenuAction ActionForCaption(const std::string& caption, bool fileIcon);

// The tool that choosing `tool` leaves active: choosing the active one switches it off.
int NextDrawTool(int current, int tool);
