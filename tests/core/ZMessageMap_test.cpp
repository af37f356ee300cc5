/*
 * Checks a map that keeps message handlers in the order they were added and passes a message on to
 * them. Dispatch returns the handler's own return value, and the message result comes back through
 * the LRESULT pointer.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "ZMessageMap.h"

namespace {
int HandlerA(HWND, WPARAM w, LPARAM, LRESULT* r)
{
    *r = static_cast<LRESULT>(w) * 2;
    return 1;
}
int HandlerB(HWND, WPARAM, LPARAM, LRESULT* r)
{
    *r = -1;
    return 2;
}
}  // namespace

TEST(ZMessageMap, HandlersAreKeptInOrderAndFoundByMessage)
{
    ZMessageMap map;
    EXPECT_EQ(map.GetFirstMsg(), nullptr);
    map.CreateMsgHandler(WM_SIZE, HandlerA);
    map.CreateMsgHandler(WM_MOVE, HandlerB);
    map.CreateMsgHandler(WM_SIZE, HandlerB);  // a second handler for the same message
    ASSERT_NE(map.GetFirstMsg(), nullptr);
    EXPECT_EQ(map.GetFirstMsg()->GetMsg(), static_cast<UINT>(WM_SIZE));
    EXPECT_EQ(map.GetFirstMsg()->GetNext()->GetMsg(), static_cast<UINT>(WM_MOVE));

    LRESULT r = 0;
    // The handler added first wins: HandlerA returns 1 and stores 21 * 2 = 42.
    EXPECT_EQ(map.Dispatch(WM_SIZE, nullptr, 21, 0, &r), 1);
    EXPECT_EQ(r, 42);
    EXPECT_EQ(map.Dispatch(WM_MOVE, nullptr, 0, 0, &r), 2);
    // 0 means that no handler was found.
    EXPECT_EQ(map.Dispatch(WM_PAINT, nullptr, 0, 0, &r), 0);
}
