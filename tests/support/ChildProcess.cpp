/*
 * Runs a program with one socket pair as both its input and its output, and exchanges lines with
 * it over the other end. Bytes that arrive beyond a line wait in `unread` for the next call. A
 * positive `pid` means that the child has yet to be reaped, which the destructor relies on.
 */
#include "support/ChildProcess.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <stdexcept>
#include <utility>

namespace {

constexpr int patienceMs = 120'000;

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ChildProcess::ChildProcess(std::vector<std::string> command, std::vector<std::string> variables) {
    // The given variables stay in front, because getenv takes the first match.
    for (char** inherited = environ; *inherited; ++inherited)
        if (!std::string_view(*inherited).starts_with("QUADRELLO_"))
            variables.emplace_back(*inherited);
    // Built before the fork, since allocating in the child could hang on a lock that another
    // thread held. The pointers lead into the strings, which must not change from here on.
    const std::vector<char*> arguments = pointersTo(command), environment = pointersTo(variables);

    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0 || (pid = fork()) < 0)
        throw std::runtime_error("can't start " + command.front());
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(ends[1], STDIN_FILENO);
        dup2(ends[1], STDOUT_FILENO);
        closefrom(STDERR_FILENO + 1); // or it would keep the test's own connections open
        execve(arguments.front(), arguments.data(), environment.data());
        // Unlike exit, this runs none of the test's exit handlers in the child.
        _exit(127);
    }
    // With this copy open, reading would never see the end of the child's output.
    close(ends[1]);
    channel = ends[0];
}

void ChildProcess::kill() const {
    if (pid > 0)
        ::kill(pid, SIGKILL);
}

ChildProcess::~ChildProcess() {
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(channel);
}

void ChildProcess::writeLine(const std::string& line) {
    const std::string bytes = line + '\n';
    send(channel, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

std::optional<std::string> ChildProcess::readLine() {
    size_t end = 0;
    while ((end = unread.find('\n')) == unread.npos) {
        pollfd readable{channel, POLLIN, 0};
        std::array<char, 65536> bytes;
        const ssize_t count = poll(&readable, 1, patienceMs) == 1 ? read(channel, bytes.data(), bytes.size()) : 0;
        if (count <= 0)
            return std::nullopt;
        unread.append(bytes.data(), count);
    }
    std::string line = unread.substr(0, end);
    unread.erase(0, end + 1);
    return line;
}

bool ChildProcess::finish() {
    // The child sees the end of its input but can still write.
    shutdown(channel, SHUT_WR);
    int status = -1;
    // Clearing `pid` keeps the destructor from signalling a process id that may have been reused.
    waitpid(std::exchange(pid, -1), &status, 0);
    return status == 0;
}
