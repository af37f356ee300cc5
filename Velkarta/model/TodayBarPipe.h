// Today's bar asked of the store program over its pipe: "TODAY " and the code's
// download ticker sent with SendCommandToPipe on a worker, whose reply is posted to the
// home panel with the load number it was asked for (TodayBarRequest.h). A newer request
// or Stop() ends the one in flight: its pipe read is cancelled, and from then on it
// posts nothing, so a reply that arrives after a newer load is never applied. Neither
// waits for a store that does not answer: a worker that cannot be cancelled is left to
// end on its own, holding nothing of the request object.
#pragma once

#include <memory>
#include <string>

#include "TodayBarRequest.h"

constexpr const char* kKorvanePipeName = "\\\\.\\pipe\\korvanePipe";

// The request text of a ticker.
std::string TodayRequestText(const std::string& ticker);

// The program's request; tests name a pipe of their own.
std::unique_ptr<TodayBarRequest> MakePipeTodayBarRequest(const std::string& pipeName = kKorvanePipeName);
