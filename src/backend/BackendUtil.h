#pragma once

#include "host/Host.h"

#include <string>

/// What the client knows of the device. No host reports a locale, or needs push switched on.
class BackendUtil {
public:
    static void initOpenUDID() { host().initOpenUDID(); }
    static std::string getOpenUDID() { return host().getOpenUDID(); }
    static std::string getLanguage() { return {}; }
    static std::string getCountry() { return {}; }
    static int getTimezone() { return 0; }
    static void enablePush() {}
};
