#include "NetTestSupport.h"

#include "ZNetLog.h"

NetLogCapture::NetLogCapture()
{
    ZSetNetLogWriter([](void* self, const char* line) { static_cast<NetLogCapture*>(self)->lines.push_back(line); },
                     this);
}

NetLogCapture::~NetLogCapture() { ZSetNetLogWriter(nullptr, nullptr); }
