#pragma once

#include "backend/Json.h"

class Driver;

/// The driver's commands, each a JSON array of a name and its arguments. See docs/driver.md.
class Protocol {
public:
    explicit Protocol(Driver& driver) : driver(driver) {}

    Json answer(const Json& command);

private:
    struct Command;
    static const Command* commandNamed(std::string_view name);

    Driver& driver;
};
