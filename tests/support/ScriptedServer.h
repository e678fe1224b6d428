/*
 * Serves one connection at a time from its own thread: it reads a request, records it, sends the
 * next queued answer and hangs up. The test's thread queues answers and collects requests, and the
 * mutex guards both lists. Answers go out in the order they were queued, one for each connection.
 */
#pragma once

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

/// An HTTP server on loopback that keeps each request exactly as it was sent, and answers as it was told to.
/// With no answer queued it answers 200 "{}".
class ScriptedServer {
public:
    struct Request {
        std::string line;                 ///< Method and target.
        std::vector<std::string> headers; ///< Without Host and Content-Length.
        std::string body;
    };

    ScriptedServer() : listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        socklen_t size = sizeof address;
        // Port 0 asks for a free port, and getsockname writes the chosen one back into `address`.
        // Listening starts before the thread does, so clients can connect as soon as the
        // constructor returns.
        if (::bind(listener, generic, size) || ::listen(listener, 8) || ::getsockname(listener, generic, &size))
            throw std::runtime_error("can't listen on loopback");
        port = ntohs(address.sin_port);
        thread = std::thread([this] { serve(); });
    }

    ~ScriptedServer() {
        ::shutdown(listener, SHUT_RDWR);
        // The shutdown makes the waiting accept fail, which ends serve(). The listener is closed
        // only after the join, while no thread uses it. A stalled client must hang up first, or
        // the join waits for it.
        thread.join();
        ::close(listener);
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }

    void answer(int status, const std::string& body = {}) { answerRaw(response(status, body)); }
    /// Says nothing until the client hangs up.
    void stall() { answerRaw(""); }
    void answerRaw(std::string bytes) {
        const std::lock_guard lock(mutex);
        answers.push_back(std::move(bytes));
    }

    /// The requests since the last call.
    std::vector<Request> take() {
        const std::lock_guard lock(mutex);
        return std::exchange(requests, {});
    }

private:
    static std::string response(int status, const std::string& body) {
        // The length tells the client where the body ends.
        return "HTTP/1.1 " + std::to_string(status) + " -\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\n\r\n" + body;
    }

    static std::string readLine(int connection) {
        std::string line;
        // Reads byte by byte so as to take nothing of the body that follows the headers. A closed
        // connection ends the line too.
        for (char byte = 0; ::recv(connection, &byte, 1, 0) == 1 && byte != '\n';)
            if (byte != '\r')
                line += byte;
        return line;
    }

    static Request read(int connection) {
        Request request;
        request.line = readLine(connection);
        // Cuts the version off: "POST /a HTTP/1.1" is kept as "POST /a".
        request.line = request.line.substr(0, request.line.rfind(" HTTP/"));
        for (std::string header; !(header = readLine(connection)).empty();) {
            if (header.starts_with("Content-Length:"))
                request.body.resize(std::stoul(header.substr(header.find(':') + 1)));
            else if (!header.starts_with("Host:"))
                request.headers.push_back(header);
        }
        // Waits for the whole body, which may arrive in pieces.
        if (!request.body.empty())
            ::recv(connection, request.body.data(), request.body.size(), MSG_WAITALL);
        return request;
    }

    std::string answerTo(Request request) {
        const std::lock_guard lock(mutex);
        // Recorded before the answer is sent, so a client that has its reply can rely on take() to
        // include the request.
        requests.push_back(std::move(request));
        if (answers.empty())
            return response(200, "{}");
        std::string next = std::move(answers.front());
        answers.pop_front();
        return next;
    }

    void serve() {
        for (int connection; (connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            // Empty bytes stand for a stall: the read blocks until the client hangs up or sends
            // another line.
            if (const std::string bytes = answerTo(read(connection)); bytes.empty())
                readLine(connection);
            else
                ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            ::close(connection);
        }
    }

    int listener;
    int port = 0;
    std::mutex mutex;
    std::deque<std::string> answers;
    std::vector<Request> requests;
    std::thread thread;
};
