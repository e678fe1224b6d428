/*
 * Reduces a peer's address to the text under which its requests are counted together.
 */
#include "Address.h"

#include <arpa/inet.h>

#include <algorithm>

namespace service {

std::string sharedAddressOf(std::string_view numericHost) {
    // A link-local address names its interface after a percent sign.
    const std::string host(numericHost.substr(0, numericHost.find('%')));
    in6_addr address{};
    if (inet_pton(AF_INET6, host.c_str(), &address) != 1)
        return std::string(numericHost);
    char text[INET6_ADDRSTRLEN] = "";
    if (IN6_IS_ADDR_V4MAPPED(&address))
        return inet_ntop(AF_INET, &address.s6_addr[12], text, sizeof text);
    // Bytes 8 to 15 tell hosts of one /64 apart; clearing them gives all of these the same text.
    std::fill(std::begin(address.s6_addr) + 8, std::end(address.s6_addr), 0);
    return std::string(inet_ntop(AF_INET6, &address, text, sizeof text)) + "/64";
}

} // namespace service
