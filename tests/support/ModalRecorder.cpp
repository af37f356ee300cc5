/*
 * Keeps a process-wide log of modal calls and decides what each one returns. Once Install has
 * registered it, Hook logs a call, then returns the handler's result if a handler is set,
 * otherwise the stored answer. MenuRecorder builds on this with a handler that copies menus and
 * shell openings into its own members.
 */
#include "ModalRecorder.h"

#include <mutex>

namespace {
std::mutex g_lock;
std::vector<RecordedModal> g_calls;
INT_PTR g_answer = IDOK;
std::function<INT_PTR(ZModalCall*)> g_handler;

INT_PTR Hook(ZModalCall* call)
{
    // Copied under the lock but called after it is released: the mutex is not recursive, so a
    // handler that itself used ModalRecorder would otherwise lock it twice.
    std::function<INT_PTR(ZModalCall*)> handler;
    INT_PTR answer;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        g_calls.push_back({call->kind, call->owner, call->text ? call->text : "",
                           call->caption ? call->caption : "", call->type});
        handler = g_handler;
        answer = g_answer;
    }
    return handler ? handler(call) : answer;
}
}  // namespace

void ModalRecorder::Install() { ZSetModalHook(Hook); }

void ModalRecorder::Clear()
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_calls.clear();
    g_answer = IDOK;
    g_handler = nullptr;
}

std::vector<RecordedModal> ModalRecorder::Calls()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_calls;
}

void ModalRecorder::Answer(INT_PTR result)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_answer = result;
}

void ModalRecorder::Handler(std::function<INT_PTR(ZModalCall*)> handler)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_handler = std::move(handler);
}

MenuRecorder::MenuRecorder()
{
    ModalRecorder::Clear();
    ModalRecorder::Handler([this](ZModalCall* call) -> INT_PTR {
        if (call->kind == ZMODAL_SHELLOPEN) {
            opened.push_back(call->data ? static_cast<const char*>(call->data) : "");
            programs.push_back(call->text ? call->text : "");
        }
        if (call->kind != ZMODAL_POPUPMENU) return IDOK;
        HMENU menu = static_cast<ZPopupMenuCall*>(call->data)->menu;
        std::vector<Item> items;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            // Texts over 127 bytes are cut to fit, with the terminating null.
            char text[128] = {};
            GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
            items.push_back({GetMenuItemID(menu, i), text, (state & MF_GRAYED) != 0});
        }
        menus.push_back(items);
        return answer;
    });
}

// Drops the handler, which holds this object's address, before the members it writes to are
// destroyed.
MenuRecorder::~MenuRecorder() { ModalRecorder::Clear(); }

std::vector<std::string> MenuRecorder::Texts(size_t n) const
{
    std::vector<std::string> texts;
    for (const Item& item : menus.at(n)) texts.push_back(item.text);
    return texts;
}

// An `id` the menu lacks also gives false; an `n` past the last menu throws std::out_of_range.
bool MenuRecorder::Greyed(size_t n, UINT id) const
{
    for (const Item& item : menus.at(n))
        if (item.id == id) return item.greyed;
    return false;
}
