/*
 * Sends signed requests to the service under test and turns each answer into a status and a body
 * text. The calls for the HTTP methods all end in send, which takes its headers from headersOf,
 * and that signs the method, path, body and date. A login stores the token that later headers
 * carry, so calls that need a session must come after it. The public fields are read anew for each
 * request, so a test may change them between two calls.
 */
#include "support/ServiceClient.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <httplib.h>
#include <openssl/hmac.h>
#include <rapidjson/pointer.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>

namespace {

// The pointer is valid only as long as the text itself lives and stays unchanged.
const unsigned char* bytesOf(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Signs a text of several lines: the method, then for anything but GET the body's MD5 in hex and
// the content type, then the date and the path. A GET of /v1/account/search?query=a signs "GET",
// the date and "/v1/account/search".
std::string signature(const std::string& method, const std::string& path, const std::string& body,
                      const std::string& date) {
    std::string text = method + '\n';
    if (method != "GET") {
        // MD5 fills exactly 16 bytes, and SHA-1 below exactly 20.
        std::array<unsigned char, 16> md5;
        EVP_Digest(body.data(), body.size(), md5.data(), nullptr, EVP_md5(), nullptr);
        text += fmt::format("{:02x}\napplication/json\n", fmt::join(md5, ""));
    }
    // The query is not signed. Without a '?' find gives npos, and substr then keeps the whole
    // path.
    text += fmt::format("{}\n{}", date, path.substr(0, path.find('?')));
    std::array<unsigned char, 20> mac;
    const std::string secret = ServiceProcess::secret;
    HMAC(EVP_sha1(), secret.data(), int(secret.size()), bytesOf(text), text.size(), mac.data(), nullptr);
    return fmt::format("{:02x}", fmt::join(mac, ""));
}

std::string base64(const std::string& text) {
    // EVP_EncodeBlock writes 4 characters for every 3 bytes begun, plus a closing zero: one byte
    // needs 5, and there are 7. Its result doesn't count the zero, so the zero stays out of the
    // string.
    std::vector<unsigned char> encoded(2 * text.size() + 5);
    return {encoded.begin(), encoded.begin() + EVP_EncodeBlock(encoded.data(), bytesOf(text), int(text.size()))};
}

std::string textAt(const rapidjson::Value& root, const std::string& pointer) {
    const rapidjson::Value* value = rapidjson::Pointer(pointer.c_str()).Get(root);
    // A missing value and an empty text look the same to the caller, while a JSON null comes out
    // as "null".
    if (!value || value->IsString())
        return value ? value->GetString() : "";
    rapidjson::StringBuffer json;
    rapidjson::Writer writer(json);
    value->Accept(writer);
    return json.GetString();
}

} // namespace

std::string ServiceClient::Reply::operator[](const std::string& pointer) const {
    // The temporary document lives until the end of the statement, long enough for textAt to copy
    // the text out. A body that can't be parsed leaves a null root, so a pointer such as "/_id"
    // gives an empty text.
    return textAt(rapidjson::Document().Parse(body.c_str()), pointer);
}

std::vector<std::string> ServiceClient::Reply::each(const std::string& pointer) const {
    rapidjson::Document array;
    if (!array.Parse(body.c_str()).IsArray())
        throw std::runtime_error("not an array: " + body);
    std::vector<std::string> values;
    // An element without the value still adds an empty text, so the indexes match those of the
    // array.
    for (const rapidjson::Value& element : array.GetArray())
        values.push_back(textAt(element, pointer));
    return values;
}

ServiceClient::ServiceClient(const ServiceProcess& service, const std::string& name, const std::string& from)
    : ServiceClient(service) {
    // Set before the first request, so that the account's creation comes from this address too.
    sourceAddress = from;
    // The reply is not looked at: the login below decides alone whether construction succeeds. The
    // name goes into the JSON unescaped, so it must hold no quote or backslash.
    post("/account/create", R"({"profile":{"name":")" + name + R"("},"credentials":{"type":["mail"],"email":")" + name +
                                R"(@example.org","password":"secret"}})");
    if (login("email|" + name + "@example.org|secret").status != 200)
        throw std::runtime_error(name + " can't log in");
}

ServiceClient::Reply ServiceClient::login(const std::string& credentials) {
    Reply reply = post("/account/login", loginBody(credentials));
    if (reply.status == 200) {
        // The token has to be stored before /account/me is asked, since headersOf sends it along.
        // A refused login leaves the old token and id in place.
        token = reply["/session_token"];
        id = get("/account/me")["/_id"];
    }
    return reply;
}

std::string ServiceClient::loginBody(const std::string& credentials) {
    return R"({"Authorization":")" + base64(credentials) + R"("})";
}

ServiceClient::Reply ServiceClient::search(const std::string& where, const std::string& query,
                                           const std::string& paging) const {
    std::string path = where + "/search?query=";
    // Each byte that isn't a letter or digit becomes %XX, so {"a" turns into %7B%22a%22. The
    // paging is added as it is, because its & and = must keep their meaning.
    for (unsigned char c : query)
        path += std::isalnum(c) ? std::string(1, char(c)) : fmt::format("%{:02X}", c);
    return get(path + paging);
}

httplib::Headers ServiceClient::headersOf(const std::string& method, const std::string& path,
                                          const std::string& body) const {
    // The local time, as a device writes it.
    const std::string signedDate =
        date.empty() ? fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::localtime(std::time(nullptr))) : date;
    // The forged headers go in first, and neither insert nor emplace replaces a key that is there,
    // so they win. A forged "Date" changes only what is sent: the signature still covers
    // signedDate.
    std::map<std::string, std::string> headers = forgedHeaders;
    headers.insert({{"X-Backend-ApiKey", ServiceProcess::key},
                    {"Content-Type", "application/json"},
                    {"Date", signedDate},
                    {"X-Backend-SessionToken", token}});
    // A DELETE goes out without a signature.
    if (method != "DELETE")
        headers.emplace("X-Backend-Signature", signature(method, "/v1" + path, body, signedDate));
    return {headers.begin(), headers.end()};
}

std::string ServiceClient::rawRequest(const std::string& method, const std::string& path,
                                      const std::string& body) const {
    std::string request = method + " /v1" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const auto& [name, value] : headersOf(method, path, body))
        request += name + ": " + value + "\r\n";
    // The empty line ends the headers, and the length counts the bytes of the body.
    return request + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

ServiceClient::Reply ServiceClient::send(const std::string& method, const std::string& path,
                                         const std::string& body) const {
    httplib::Request request;
    request.method = method;
    request.path = "/v1" + path;
    request.body = body;
    request.headers = headersOf(method, path, body);

    httplib::Client client(url);
    // The path must go out just as it was signed, and search has already encoded its query.
    client.set_url_encode(false);
    client.set_read_timeout(std::chrono::minutes(1));
    if (!sourceAddress.empty())
        client.set_interface(sourceAddress);
    const httplib::Result result = client.send(request);
    // When no answer comes, the status is 0 and the body empty, so login takes it for a refusal.
    return result ? Reply{result->status, result->body} : Reply{};
}
