#pragma once

#include "support/ServiceClient.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

MATCHER_P(IsRefusedWith, status, "") {
    *result_listener << arg.status << ' ' << arg.body;
    return arg.status == status && !arg["/error"].empty();
}

/// A JSON object of texts that need no escaping.
inline std::string object(std::initializer_list<std::pair<std::string, std::string>> members) {
    std::string json;
    for (const auto& [name, text] : members)
        json += (json.empty() ? "\"" : ",\"") + name + "\":\"" + text + '"';
    return '{' + json + '}';
}

/// Ann and Bob play; Eve has an account too.
class ServiceTest : public testing::Test {
protected:
    ServiceProcess service;
    ServiceClient ann{service, "ann"}, bob{service, "bob"}, eve{service, "eve"};
};
