#include "HttpServer.h"

#include "Address.h"
#include "Json.h"
#include "Refusal.h"

#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <iostream>
#include <optional>
#include <thread>
#include <tuple>
#include <unordered_map>

namespace service {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr size_t maxBodyBytes = 64 * 1024, maxHeadBytes = 256 * 1024, maxConnections = 1024;
/// Files that the database and the rest of the process may hold besides the connections.
constexpr rlim_t filesBesideConnections = 64;
/// For the whole of a request's head and body: a game sends either within milliseconds.
constexpr Clock::duration gatherTime = 10s;
constexpr Clock::duration replyTime = 60s, lingerTime = 2s;
/// Work waits its turn so long, at the most, before the client is told to come back: hashing a password takes some
/// 50 ms, a search a few and a quick request less than one. Quick requests mostly wait for the flush that they share,
/// so more of them at once make fuller flushes.
constexpr int quickWorkers = 8, searchingWorkers = 2, hashingWorkers = 2;
constexpr size_t quickWaiting = 512, searchingWaiting = 64, hashingWaiting = 32;
constexpr int retryAfterSeconds = 2;
/// The memory held for replies that their clients have not read yet; the client that has taken nothing of its reply
/// for longest loses it first.
constexpr size_t maxHeldBytes = 64 << 20;
/// What the kernel holds of a reply on its way, fixed, so that the rest is held here and counted. It is more than a
/// connection to a phone has in flight.
constexpr int kernelSendBytes = 256 << 10;
constexpr const char* jsonType = "application/json";
constexpr std::string_view continueLine = "HTTP/1.1 100 Continue\r\n\r\n";

std::string_view reasonPhrase(Status status) {
    switch (status) {
    case Status::BadRequest: return "Bad Request";
    case Status::Timeout: return "Request Timeout";
    case Status::LengthRequired: return "Length Required";
    case Status::TooLarge: return "Payload Too Large";
    case Status::Unavailable: return "Service Unavailable";
    default: return "Error";
    }
}

std::string bodyTooLarge() {
    return "the body is larger than " + std::to_string(maxBodyBytes / 1024) + " KiB";
}

/// A refusal written before any worker has seen the request.
std::string refusalReply(Status status, std::string_view reason) {
    const std::string body = JsonObject{{"error", reason}}.json();
    const std::string retry =
        status == Status::Unavailable ? "\r\nRetry-After: " + std::to_string(retryAfterSeconds) : "";
    return "HTTP/1.1 " + std::to_string(static_cast<int>(status)) + ' ' + std::string(reasonPhrase(status)) +
           "\r\nContent-Type: " + jsonType + "\r\nContent-Length: " + std::to_string(body.size()) + retry +
           "\r\nConnection: close\r\n\r\n" + body;
}

/// Whether the client has closed its side, or its connection has failed, while its request waited.
bool hasGone(int socket) {
    pollfd watched{socket, POLLRDHUP, 0};
    return ::poll(&watched, 1, 0) == 1 && (watched.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

/// A request that has arrived whole, read from memory, with its reply collected in memory.
class MemoryStream : public httplib::Stream {
public:
    MemoryStream(const std::string& request, const std::string& remoteAddress, int remotePort)
        : request(request), remoteAddress(remoteAddress), remotePort(remotePort) {}

    ssize_t read(char* bytes, size_t size) override {
        const size_t count = std::min(size, request.size() - position);
        std::memcpy(bytes, request.data() + position, count);
        position += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* bytes, size_t size) override {
        written.append(bytes, size);
        return static_cast<ssize_t>(size);
    }

    bool is_readable() const override { return position < request.size(); }
    bool is_writable() const override { return true; }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = remoteAddress;
        port = remotePort;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip.clear();
        port = 0;
    }
    socket_t socket() const override { return INVALID_SOCKET; }

    std::string written;

private:
    const std::string& request;
    const std::string& remoteAddress;
    int remotePort;
    size_t position = 0;
};

/// Lifts the query out of the request line: the library takes 8 KiB there, and a search for 500 favourites needs 27.
class RequestStream : public httplib::Stream {
public:
    explicit RequestStream(Stream& inner) : inner(inner) {}

    const std::string& query() const { return liftedQuery; }

    ssize_t read(char* bytes, size_t size) override {
        if (!inRequestLine)
            return inner.read(bytes, size);
        ssize_t count = inner.read(bytes, 1);
        if (count == 1 && *bytes == '?')
            while ((count = inner.read(bytes, 1)) == 1 && *bytes != ' ' && *bytes != '\n')
                liftedQuery += *bytes;
        inRequestLine = count == 1 && *bytes != '\n';
        return count;
    }

    ssize_t write(const char* bytes, size_t size) override { return inner.write(bytes, size); }
    bool is_readable() const override { return inner.is_readable(); }
    bool is_writable() const override { return inner.is_writable(); }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { inner.get_remote_ip_and_port(ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { inner.get_local_ip_and_port(ip, port); }
    socket_t socket() const override { return inner.socket(); }

private:
    Stream& inner;
    std::string liftedQuery;
    bool inRequestLine = true;
};

void refuse(httplib::Response& response, Status status, std::string_view reason) {
    response.status = static_cast<int>(status);
    response.set_content(JsonObject{{"error", reason}}.json(), jsonType);
}

void respond(const HttpServer::Answer& answer, const httplib::Request& request, httplib::Response& response) {
    try {
        response.set_content(answer(request), jsonType);
    } catch (const Refusal& refusal) {
        refuse(response, refusal.status, refusal.what());
    } catch (const std::exception& failure) {
        std::cerr << "quadrello-service: " << failure.what() << '\n';
        refuse(response, Status::Failure, "the service failed");
    }
}

/// Gives a reason to the refusals that the library makes by itself.
void explain(const httplib::Request&, httplib::Response& response) {
    const Status status{response.status};
    if (response.body.empty())
        refuse(response, status, status == Status::TooLarge ? bodyTooLarge() : "the request is malformed");
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string_view trimmed(std::string_view text) {
    const size_t start = text.find_first_not_of(" \t");
    return start == text.npos ? "" : text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

/// What the gathering needs to know of a head: how long the body is, whether the client waits to be asked for it, and
/// the headers by which its work is sorted.
struct Head {
    size_t bodyBytes = 0;
    bool awaitsContinue = false;
    httplib::Headers headers;
};

/// `head` runs from the request line to the blank line. Throws a Refusal for a body that can't be gathered.
Head readHead(std::string_view head) {
    Head read;
    bool hasLength = false;
    for (size_t start = head.find("\r\n"); start != head.npos && start + 2 < head.size();) {
        const size_t end = head.find("\r\n", start + 2);
        const std::string_view line = head.substr(start + 2, end - start - 2);
        start = end;
        const size_t colon = line.find(':');
        if (colon == line.npos)
            continue;
        const std::string name = lowerCase(trimmed(line.substr(0, colon)));
        const std::string_view value = trimmed(line.substr(colon + 1));
        read.headers.emplace(name, value);
        if (name == "content-length") {
            size_t length = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
            require(error == std::errc() && end == value.data() + value.size() &&
                        (!hasLength || length == read.bodyBytes),
                    Status::BadRequest, "the Content-Length is malformed");
            hasLength = true;
            read.bodyBytes = length;
        } else if (name == "transfer-encoding") {
            throw Refusal(Status::LengthRequired, "a body needs a Content-Length");
        } else if (name == "expect") {
            read.awaitsContinue = lowerCase(value) == "100-continue";
        }
    }
    require(read.bodyBytes <= maxBodyBytes, Status::TooLarge, bodyTooLarge());
    return read;
}

void closeSocket(int socket) {
    ::close(socket);
}

} // namespace

/// A few threads, and the work that waits for them in shares: each share that has work waiting takes one turn in each
/// round, and a share that holds more places than the others is the one that gives one up when the lane is full.
class HttpServer::Lane {
public:
    Lane(int threads, size_t maxWaiting) : maxWaiting(maxWaiting) {
        for (int i = 0; i < threads; ++i)
            workers.emplace_back([this] { work(); });
    }

    ~Lane() {
        {
            const std::scoped_lock lock(guard);
            stopping = true;
        }
        ready.notify_all();
        for (std::thread& worker : workers)
            worker.join();
    }

    /// Queues the work of a connection in its share. When the lane is full, the work of clients that have gone goes
    /// first, and `gone` receives their connections; then the newest work of the share that holds the most places, if
    /// that is not this share. Gives the connection that is turned away: this one, the one it displaced, or none.
    std::optional<int> run(int socket, const std::string& share, std::function<void()> job, std::vector<int>& gone) {
        std::optional<int> turnedAway;
        {
            const std::scoped_lock lock(guard);
            if (waiting >= maxWaiting)
                dropGone(gone);
            if (waiting >= maxWaiting) {
                const auto fullest =
                    std::ranges::max_element(shares, {}, [](const auto& entry) { return entry.second.size(); });
                const auto own = shares.find(share);
                if (fullest->second.size() <= (own == shares.end() ? 0 : own->second.size()) + 1)
                    return socket;
                turnedAway = fullest->second.back().socket;
                fullest->second.pop_back();
                --waiting;
            }
            std::deque<Job>& jobs = shares[share];
            if (jobs.empty())
                turns.push_back(share);
            jobs.push_back({socket, std::move(job)});
            ++waiting;
        }
        ready.notify_one();
        return turnedAway;
    }

private:
    struct Job {
        int socket;
        std::function<void()> work;
    };

    void dropGone(std::vector<int>& gone) {
        for (auto& [share, jobs] : shares)
            waiting -= std::erase_if(jobs, [&](const Job& job) {
                const bool hasLeft = hasGone(job.socket);
                if (hasLeft)
                    gone.push_back(job.socket);
                return hasLeft;
            });
        std::erase_if(turns, [&](const std::string& share) { return shares.at(share).empty(); });
        std::erase_if(shares, [](const auto& entry) { return entry.second.empty(); });
    }

    void work() {
        for (;;) {
            std::unique_lock lock(guard);
            ready.wait(lock, [this] { return stopping || !turns.empty(); });
            if (stopping)
                return;
            const std::string share = std::move(turns.front());
            turns.pop_front();
            std::deque<Job>& jobs = shares.at(share);
            std::function<void()> job = std::move(jobs.front().work);
            jobs.pop_front();
            --waiting;
            if (jobs.empty())
                shares.erase(share);
            else
                turns.push_back(share);
            lock.unlock();
            job();
        }
    }

    std::mutex guard;
    std::condition_variable ready;
    std::unordered_map<std::string, std::deque<Job>> shares; ///< only those with work waiting
    std::deque<std::string> turns;                           ///< the shares, in the order they are served next
    size_t waiting = 0;
    const size_t maxWaiting;
    bool stopping = false;
    std::vector<std::thread> workers;
};

/// Every open connection, and the one thread that reads and writes them all without ever waiting on one of them.
class HttpServer::Connections {
public:
    Connections(HttpServer& server)
        : server(server), wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), capacity(connectionsAllowed()) {
        if (wake < 0)
            throw std::runtime_error(std::string("can't make an event: ") + std::strerror(errno));
    }

    ~Connections() { closeSocket(wake); }

    [[noreturn]] void run() {
        std::vector<pollfd> watched;
        for (;;) {
            watched.assign({{wake, POLLIN, 0}, {server.listener, POLLIN, 0}});
            Clock::time_point soonest = Clock::time_point::max();
            for (const auto& [socket, connection] : live) {
                if (connection.state == State::Working)
                    continue;
                watched.push_back({socket, short(connection.state == State::Writing ? POLLOUT : POLLIN), 0});
                soonest = std::min(soonest, connection.deadline);
            }
            const auto wait =
                soonest == Clock::time_point::max()
                    ? -1
                    : std::max<int64_t>(0,
                                        std::chrono::ceil<std::chrono::milliseconds>(soonest - Clock::now()).count());
            ::poll(watched.data(), watched.size(), static_cast<int>(wait));

            takeReplies();
            if (watched[1].revents & POLLIN)
                acceptAll();
            for (size_t i = 2; i < watched.size(); ++i)
                if (watched[i].revents)
                    serve(watched[i].fd);
            endOverdue();
        }
    }

    /// Called by a worker.
    void reply(int socket, std::string bytes) {
        {
            const std::scoped_lock lock(guard);
            replies.emplace_back(socket, std::move(bytes));
        }
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake, &one, sizeof one);
    }

private:
    enum class State { Reading, Working, Writing, Draining };

    struct Connection {
        std::string address;
        int port = 0;
        Clock::time_point deadline;
        State state = State::Reading;
        std::string bytes;                    ///< what arrived while reading, the reply while writing
        size_t headBytes = 0, wholeBytes = 0; ///< known once the head has arrived
        httplib::Headers headers;             ///< likewise
        size_t sentBytes = 0;                 ///< of `bytes`, while writing
        size_t heldBytes = 0;                 ///< the memory that `bytes` holds, while writing
        Clock::time_point progressed;         ///< when its client last took some of its reply
    };

    /// As many as the process may open files for, which is raised as far as it may be.
    static size_t connectionsAllowed() {
        rlimit files{};
        if (getrlimit(RLIMIT_NOFILE, &files) != 0)
            return maxConnections / 4;
        files.rlim_cur =
            std::max(files.rlim_cur, std::min<rlim_t>(files.rlim_max, maxConnections + filesBesideConnections));
        setrlimit(RLIMIT_NOFILE, &files);
        getrlimit(RLIMIT_NOFILE, &files);
        return files.rlim_cur > 2 * filesBesideConnections
                   ? std::min<size_t>(maxConnections, files.rlim_cur - filesBesideConnections)
                   : filesBesideConnections;
    }

    void acceptAll() {
        for (;;) {
            sockaddr_storage peer{};
            socklen_t peerSize = sizeof peer;
            const int socket =
                accept4(server.listener, reinterpret_cast<sockaddr*>(&peer), &peerSize, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (socket < 0)
                return;
            if (live.size() >= capacity && !dropLeastUseful()) {
                closeSocket(socket);
                continue;
            }
            const int yes = 1;
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &kernelSendBytes, sizeof kernelSendBytes);
            Connection& connection = live[socket];
            char host[NI_MAXHOST] = "", port[NI_MAXSERV] = "0";
            getnameinfo(reinterpret_cast<sockaddr*>(&peer), peerSize, host, sizeof host, port, sizeof port,
                        NI_NUMERICHOST | NI_NUMERICSERV);
            connection.address = sharedAddressOf(host);
            connection.port = std::atoi(port);
            connection.deadline = Clock::now() + gatherTime;
        }
    }

    /// Makes room for a newcomer at the cost of a connection that has had its answer, or else of the one that has
    /// taken longest to send its request, or else of the one that has taken nothing of its reply for longest.
    bool dropLeastUseful() {
        return dropFirst(State::Draining, &Connection::deadline) || dropFirst(State::Reading, &Connection::deadline) ||
               dropFirst(State::Writing, &Connection::progressed);
    }

    /// Ends the connection in that state that is lowest by that measure, the oldest of those alike.
    template <class Measure>
    bool dropFirst(State state, Measure Connection::*measure) {
        auto first = live.end();
        for (auto it = live.begin(); it != live.end(); ++it)
            if (it->second.state == state &&
                (first == live.end() || std::tie(it->second.*measure, it->second.deadline) <
                                            std::tie(first->second.*measure, first->second.deadline)))
                first = it;
        if (first == live.end())
            return false;
        end(first->first);
        return true;
    }

    void serve(int socket) {
        const auto found = live.find(socket);
        if (found == live.end())
            return;
        Connection& connection = found->second;
        if (connection.state == State::Writing)
            return write(socket, connection);
        char chunk[64 * 1024];
        const ssize_t count = ::recv(socket, chunk, sizeof chunk, 0);
        if (count <= 0)
            return count < 0 && (errno == EAGAIN || errno == EINTR) ? void() : end(socket);
        if (connection.state == State::Reading) {
            connection.bytes.append(chunk, count);
            gather(socket, connection, count);
        }
    }

    void gather(int socket, Connection& connection, size_t arrived) {
        try {
            if (connection.headBytes == 0) {
                const size_t from = connection.bytes.size() - std::min(connection.bytes.size(), arrived + 3);
                const size_t blank = connection.bytes.find("\r\n\r\n", from);
                if (blank == std::string::npos) {
                    require(connection.bytes.size() <= maxHeadBytes, Status::TooLarge, "the request is too large");
                    return;
                }
                connection.headBytes = blank + 4;
                const Head head = readHead(std::string_view(connection.bytes).substr(0, blank + 2));
                connection.wholeBytes = connection.headBytes + head.bodyBytes;
                connection.headers = std::move(head.headers);
                if (head.awaitsContinue && connection.bytes.size() < connection.wholeBytes)
                    ::send(socket, continueLine.data(), continueLine.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            }
            if (connection.bytes.size() < connection.wholeBytes)
                return;
        } catch (const Refusal& refusal) {
            return startWriting(socket, connection, refusalReply(refusal.status, refusal.what()));
        }

        connection.bytes.resize(connection.wholeBytes);
        const Work work = server.workOf(arrivalOf(connection));
        std::vector<int> gone;
        const std::optional<int> turnedAway = server.laneFor(work.kind).run(
            socket, work.share.empty() ? "from " + connection.address : work.share,
            [this, socket, request = std::move(connection.bytes), address = connection.address,
             port = connection.port] {
                reply(socket, hasGone(socket) ? std::string() : server.serveOne(request, address, port));
            },
            gone);
        connection.state = State::Working;
        connection.bytes.clear();
        for (int left : gone)
            end(left);
        if (turnedAway)
            startWriting(*turnedAway, live.at(*turnedAway),
                         refusalReply(Status::Unavailable, "the service is busy: try again in a moment"));
    }

    /// What sorting a request's work needs of it: the request line's method and path, without the query, the headers,
    /// the body and the address. The path is decoded as the library decodes it for routing, so that a path written
    /// with percent signs is sorted as what it is answered as.
    static httplib::Request arrivalOf(Connection& connection) {
        httplib::Request arrival;
        const std::string_view request = connection.bytes;
        const size_t method = request.find(' '), path = request.find_first_of(" ?\r", method + 1);
        if (method != request.npos && path != request.npos) {
            arrival.method = request.substr(0, method);
            arrival.target = request.substr(method + 1, path - method - 1);
            arrival.path = httplib::detail::decode_url(arrival.target, false);
        }
        arrival.headers = std::move(connection.headers);
        arrival.body = request.substr(connection.headBytes);
        arrival.remote_addr = connection.address;
        return arrival;
    }

    void takeReplies() {
        uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(wake, &count, sizeof count);
        std::vector<std::pair<int, std::string>> taken;
        {
            const std::scoped_lock lock(guard);
            taken.swap(replies);
        }
        for (auto& [socket, bytes] : taken) {
            if (bytes.empty()) { // its client had gone
                end(socket);
                continue;
            }
            makeRoomToHold(bytes.size());
            startWriting(socket, live.at(socket), std::move(bytes));
        }
    }

    /// Ends the connections whose clients have taken nothing of their replies for longest, until the reply fits.
    void makeRoomToHold(size_t bytes) {
        while (heldBytes + bytes > maxHeldBytes && dropFirst(State::Writing, &Connection::progressed)) {
        }
    }

    void startWriting(int socket, Connection& connection, std::string bytes) {
        connection.state = State::Writing;
        bytes.shrink_to_fit();
        hold(connection, std::move(bytes));
        connection.deadline = Clock::now() + replyTime;
        connection.progressed = Clock::now();
        write(socket, connection);
    }

    /// Gives the connection what it holds to write from now on, and counts the memory that this takes: the whole of
    /// each string, whatever part of it is still to be sent.
    void hold(Connection& connection, std::string bytes) {
        heldBytes -= connection.heldBytes;
        connection.bytes = std::move(bytes);
        connection.sentBytes = 0;
        connection.heldBytes = connection.bytes.capacity();
        heldBytes += connection.heldBytes;
    }

    void release(Connection& connection) {
        heldBytes -= std::exchange(connection.heldBytes, 0);
        std::string().swap(connection.bytes);
    }

    void write(int socket, Connection& connection) {
        const std::string_view unsent = std::string_view(connection.bytes).substr(connection.sentBytes);
        const ssize_t count = ::send(socket, unsent.data(), unsent.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count < 0)
            return errno == EAGAIN || errno == EINTR ? void() : end(socket);
        connection.progressed = Clock::now();
        if (size_t(count) < unsent.size()) {
            connection.sentBytes += count;
            // What has been sent is given back once it is half of what is held, which in all copies the reply once.
            if (connection.sentBytes >= connection.bytes.size() / 2)
                hold(connection, connection.bytes.substr(connection.sentBytes));
            return;
        }
        release(connection);
        // Whatever the client still sends is read and dropped for a moment, or closing would reset the connection
        // and could take the reply with it.
        ::shutdown(socket, SHUT_WR);
        connection.state = State::Draining;
        connection.deadline = Clock::now() + lingerTime;
    }

    void endOverdue() {
        const Clock::time_point now = Clock::now();
        std::vector<int> overdue;
        for (const auto& [socket, connection] : live)
            if (connection.state != State::Working && connection.deadline <= now)
                overdue.push_back(socket);
        for (int socket : overdue) {
            Connection& connection = live.at(socket);
            if (connection.state == State::Reading)
                startWriting(socket, connection, refusalReply(Status::Timeout, "the request took too long to arrive"));
            else
                end(socket);
        }
    }

    void end(int socket) {
        const auto found = live.find(socket);
        if (found != live.end() && found->second.state == State::Writing) {
            release(found->second);
            // A reply cut short ends in a reset, which no client takes for the end of a whole reply.
            const linger reset{.l_onoff = 1, .l_linger = 0};
            setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        }
        closeSocket(socket);
        live.erase(socket);
    }

    HttpServer& server;
    int wake;
    size_t capacity;
    size_t heldBytes = 0; ///< of every reply that is being written
    std::unordered_map<int, Connection> live;
    std::mutex guard;
    std::vector<std::pair<int, std::string>> replies;
};

HttpServer::HttpServer(Answer answer, WorkOf workOf)
    : workOf(std::move(workOf)), quick(std::make_unique<Lane>(quickWorkers, quickWaiting)),
      searching(std::make_unique<Lane>(searchingWorkers, searchingWaiting)),
      hashing(std::make_unique<Lane>(hashingWorkers, hashingWaiting)) {
    const Handler handler = [answer = std::move(answer)](const auto& request, auto& response) {
        respond(answer, request, response);
    };
    Get(".*", handler).Post(".*", handler).Put(".*", handler).Delete(".*", handler);
    set_error_handler(Handler(explain));
    set_payload_max_length(maxBodyBytes);
}

HttpServer::~HttpServer() {
    if (listener >= 0)
        closeSocket(listener);
}

int HttpServer::open(const std::string& address, int port) {
    const std::string where =
        (address.find(':') != address.npos ? '[' + address + ']' : address) + ':' + std::to_string(port);
    if (address.empty())
        throw std::runtime_error("--bind needs an address, such as 127.0.0.1 or 0.0.0.0");
    addrinfo wanted{}, *found = nullptr;
    wanted.ai_family = AF_UNSPEC;
    wanted.ai_socktype = SOCK_STREAM;
    wanted.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    if (const int error = getaddrinfo(address.c_str(), std::to_string(port).c_str(), &wanted, &found); error != 0)
        throw std::runtime_error("can't listen on " + where + ": " + gai_strerror(error));
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> addresses(found, freeaddrinfo);

    listener = ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, found->ai_protocol);
    // Only SO_REUSEADDR: SO_REUSEPORT would let a second service share the port and take half of the requests.
    const int yes = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (listener < 0 || ::bind(listener, found->ai_addr, found->ai_addrlen) != 0 || ::listen(listener, SOMAXCONN) != 0)
        throw std::runtime_error("can't listen on " + where + ": " + std::strerror(errno));

    sockaddr_storage bound{};
    socklen_t boundSize = sizeof bound;
    getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &boundSize);
    char boundPort[NI_MAXSERV] = "0";
    getnameinfo(reinterpret_cast<sockaddr*>(&bound), boundSize, nullptr, 0, boundPort, sizeof boundPort,
                NI_NUMERICSERV);
    return std::atoi(boundPort);
}

HttpServer::Lane& HttpServer::laneFor(Work::Kind kind) const {
    switch (kind) {
    case Work::Kind::Searching: return *searching;
    case Work::Kind::Hashing: return *hashing;
    default: return *quick;
    }
}

void HttpServer::serve() {
    Connections(*this).run();
}

std::string HttpServer::serveOne(const std::string& request, const std::string& remoteAddress, int remotePort) {
    MemoryStream memory(request, remoteAddress, remotePort);
    RequestStream stream(memory);
    bool closed = false;
    process_request(stream, true, closed, [&](httplib::Request& parsed) {
        httplib::detail::parse_query_text(stream.query(), parsed.params);
        parsed.headers.erase("Content-Encoding"); // a small body must not unpack into a huge one
        parsed.ranges.clear();
    });
    std::string& reply = memory.written;
    if (reply.starts_with(continueLine)) // it was sent while the body arrived
        reply.erase(0, continueLine.size());
    return reply.empty() ? refusalReply(Status::BadRequest, "the request is malformed") : std::move(reply);
}

} // namespace service
