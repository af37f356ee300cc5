// The seam between the home panel and the request for today's bar: the asking (over the
// store program's pipe, on a worker) belongs to the price intake; the home panel only
// starts it once a load is on screen and applies the reply on its own thread. The reply
// comes back as a posted message, so no worker ever touches the charts.
#pragma once

#include <windows.h>

#include <string>

// Posted to the home panel's window: wParam the load number the request was made for,
// lParam a TodayBarReply made with new, which the receiver deletes.
constexpr UINT kTodayReplyMessage = WM_APP + 28;

struct TodayBarReply {
    std::string text;  // the reply as the pipe client returned it ("ERROR..." on failure)
};

class TodayBarRequest {
public:
    virtual ~TodayBarRequest() = default;
    // Asks for today's bar of `ticker` and posts the reply to `replyTo`. A newer call
    // replaces a request still in flight, which then posts nothing.
    virtual void Start(const std::string& ticker, int loadNumber, HWND replyTo) = 0;
    // Ends any request in flight (nothing more is posted) and waits for its worker.
    virtual void Stop() = 0;
};
