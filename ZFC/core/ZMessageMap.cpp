/*
 * Keeps message handlers in a singly linked list, in the order they were added, and runs the first
 * that matches. The list starts at a sentinel node, head, and last marks the tail so that
 * appending needs no walk.
 */
#include "ZMessageMap.h"

MsgMap::MsgMap(UINT message_, ZMsgHandler handler_) : message(message_), next(nullptr), handler(handler_) {}

ZMessageMap::ZMessageMap() : head(), last(&head) { initialize(); }

ZMessageMap::~ZMessageMap() { ReleaseList(); }

void ZMessageMap::initialize()
{
    head.SetNext(nullptr);
    last = &head;
}

void ZMessageMap::ReleaseList()
{
    MsgMap* m = head.GetNext();
    while (m) {
        MsgMap* next = m->GetNext();
        delete m;
        m = next;
    }
    // Puts last back on the sentinel; otherwise the next append would write through a deleted
    // node.
    initialize();
}

MsgMap* ZMessageMap::CreateMsgHandler(UINT message, ZMsgHandler handler)
{
    auto* m = new MsgMap(message, handler);
    last->SetNext(m);
    last = m;
    return m;
}

int ZMessageMap::Dispatch(UINT message, HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT* result) const
{
    // A matching node with a null handler is passed over, so a later one for the same message can
    // still run.
    for (MsgMap* m = head.GetNext(); m; m = m->GetNext())
        if (m->GetMsg() == message && m->GetHandler())
            return m->GetHandler()(hwnd, wParam, lParam, result);
    return 0;
}
