#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

/// A program run by a test and spoken to line by line. It is killed with this object, or with the thread that made it.
class ChildProcess {
public:
    /// `variables` are "NAME=value" and take precedence over the test's own environment.
    ChildProcess(std::vector<std::string> command, std::vector<std::string> variables);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    void writeLine(const std::string& line);
    /// Nothing once the program has ended, or has been silent for two minutes.
    std::optional<std::string> readLine();
    /// Ends the program's input and waits for it. True when it exits with 0.
    bool finish();
    /// SIGKILL, from any thread. What is left unread is gone.
    void kill() const;
    pid_t id() const { return pid; }

private:
    pid_t pid = -1;
    int channel = -1;
    std::string unread;
};
