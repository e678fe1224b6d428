#pragma once

#include "backend/BackendCallback.h"

#include <string_view>

/// The backend's named scripts.
class BackendSDKScript {
public:
    static void run(std::string_view script, const Json& parameters, BackendCallback::Document callback);
};
