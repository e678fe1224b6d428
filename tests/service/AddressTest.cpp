/*
 * Checks under which address the service counts a client: its IPv4 address where it has one,
 * otherwise its IPv6 /64 network. The function is tested alone, then through a running service.
 */
#include "service/Address.h"
#include "support/RawConnection.h"
#include "support/ServiceClient.h"

#include <gtest/gtest.h>

#include <thread>

TEST(Address, CountsAHostByTheAddressItCanChangeLeast) {
    // A host can change the lower half of its IPv6 address at will, so 2001:db8:1:2::1 and its
    // neighbour in the same /64 must give one result. A zone such as %eth0 falls away.
    const std::pair<const char*, const char*> cases[] = {
        {"127.0.0.2", "127.0.0.2"},
        {"::ffff:127.0.0.2", "127.0.0.2"},
        {"::ffff:10.1.2.3", "10.1.2.3"},
        {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
        {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
        {"::1", "::/64"},
        {"fe80::1%eth0", "fe80::/64"},
        {"", ""},
    };
    for (const auto& [peer, shared] : cases)
        EXPECT_EQ(service::sharedAddressOf(peer), shared) << peer;
}

TEST(Address, AClientOfAServiceOnIpv6IsCountedByItsIpv4AddressWhenItHasOne) {
    ServiceProcess service({"--bind", "::"});
    const ServiceClient signer(service);
    RawConnection maker(service, "127.0.0.5");
    maker.send(signer.rawRequest("POST", "/account/create",
                                 R"({"profile":{},"credentials":{"email":"mapped@x","password":"pw"}})"));
    std::string heard;
    // Polls until the service closes the connection, so that the reply is complete.
    for (bool closed = false; !closed; std::this_thread::sleep_for(std::chrono::milliseconds(10)))
        std::tie(heard, closed) = maker.heard();
    ASSERT_TRUE(heard.starts_with("HTTP/1.1 200 ")) << heard;
    EXPECT_EQ(service.countRows("accounts WHERE address = '127.0.0.5'"), 1u);
}
