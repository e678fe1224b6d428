#include "service/Address.h"

#include <gtest/gtest.h>

TEST(Address, CountsAHostByTheAddressItCanChangeLeast) {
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
