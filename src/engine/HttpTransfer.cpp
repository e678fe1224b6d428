/*
 * Carries out a single HTTP request with libcurl on the calling thread and turns the outcome into
 * a status and a body. The request is checked first, then described, limited and run on a multi
 * handle that a stop request can wake. A failed check, set-up or transfer comes back as an empty
 * reply with status 0, while an HTTP error such as 404 counts as a whole reply and keeps its
 * status and body.
 */
#include "engine/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <string_view>

namespace engine {

namespace {

using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

struct Download {
    std::size_t limit;
    std::string body;
};

bool isSendable(const HttpRequest& request) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the NUL in the set of characters. A NUL inside a header would cut the
    // line short where c_str() hands it to libcurl.
    const auto breaksLine = [](const std::string& line) { return line.find_first_of("\r\n\0"sv) != line.npos; };
    return !request.url.empty() && std::ranges::none_of(request.headers, breaksLine);
}

HeaderList headerList(const HttpRequest& request) {
    // A name without a value holds back a line that libcurl would add by itself.
    HeaderList list(curl_slist_append(nullptr, "Accept:"), curl_slist_free_all);
    curl_slist_append(list.get(), "Expect:");
    for (const std::string& line : request.headers)
        curl_slist_append(list.get(), line.c_str());
    return list;
}

// Taking fewer bytes than offered makes libcurl fail the transfer, so a body over the limit is
// given up, not cut short. With a limit of 10 and 8 bytes held, a chunk of 2 is kept and one of 3
// ends the transfer.
std::size_t receive(char* bytes, std::size_t, std::size_t count, void* context) {
    auto& download = *static_cast<Download*>(context);
    if (download.body.size() + count > download.limit)
        return 0;
    download.body.append(bytes, count);
    return count;
}

void describe(CURL* transfer, const HttpRequest& request) {
    curl_easy_setopt(transfer, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(transfer, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(transfer, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method == "POST" || request.method == "PUT") {
        // libcurl keeps this pointer without copying the body, so the request must outlive the
        // transfer. The explicit size lets a body contain NUL bytes.
        curl_easy_setopt(transfer, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(transfer, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    // A proxy can't reach this machine's own services.
    if (request.url.starts_with("http://127.0.0.1:") || request.url.starts_with("http://localhost:"))
        curl_easy_setopt(transfer, CURLOPT_PROXY, "");
}

void restrain(CURL* transfer, const HttpLimits& limits) {
    curl_easy_setopt(transfer, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(transfer, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(transfer, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(transfer, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTime.count()));
    curl_easy_setopt(transfer, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTime.count()));
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process
    // while this runs on a worker thread.
    curl_easy_setopt(transfer, CURLOPT_NOSIGNAL, 1L);
    // Giving up must not wait for a name look-up that hangs.
    curl_easy_setopt(transfer, CURLOPT_QUICK_EXIT, 1L);
}

/// Through a multi handle, because its wait can be interrupted.
bool runToEnd(CURL* transfer, const std::stop_token& stop) {
    constexpr int pollMilliseconds = 1000;
    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), curl_multi_cleanup);
    // Declared after the multi handle, so it is destroyed first; its destructor waits for a
    // running callback, and the wake-up can't reach a handle that is already cleaned up.
    const std::stop_callback wake(stop, [&] { curl_multi_wakeup(multi.get()); });
    curl_multi_add_handle(multi.get(), transfer);
    int running = 0;
    while (!stop.stop_requested() && curl_multi_perform(multi.get(), &running) == CURLM_OK && running > 0)
        curl_multi_poll(multi.get(), nullptr, 0, pollMilliseconds, nullptr);
    int unread = 0;
    // A stopped transfer has left no message, so the outcome is null and counts as not whole. The
    // message must be read before the handle is removed, which invalidates it.
    const CURLMsg* outcome = curl_multi_info_read(multi.get(), &unread);
    const bool whole = outcome && outcome->data.result == CURLE_OK;
    curl_multi_remove_handle(multi.get(), transfer);
    return whole;
}

} // namespace

HttpReply performTransfer(const HttpRequest& request, const HttpLimits& limits, std::stop_token stop) {
    if (!isSendable(request))
        return {};
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    // Declared before the transfer and therefore freed after it, because libcurl uses the list
    // without copying it.
    const HeaderList headers = headerList(request);
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> transfer(curl_easy_init(), curl_easy_cleanup);
    if (!ready || !transfer)
        return {};

    Download download{limits.replyBytes, {}};
    describe(transfer.get(), request);
    restrain(transfer.get(), limits);
    curl_easy_setopt(transfer.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(transfer.get(), CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(transfer.get(), CURLOPT_WRITEDATA, &download);
    if (!runToEnd(transfer.get(), stop))
        return {};

    long status = 0;
    curl_easy_getinfo(transfer.get(), CURLINFO_RESPONSE_CODE, &status);
    return {static_cast<int>(status), std::move(download.body)};
}

} // namespace engine
