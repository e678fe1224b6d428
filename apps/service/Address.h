#pragma once

#include <string>
#include <string_view>

namespace service {

/// The address by which a client's share is counted, given a peer's numeric address: an IPv4 address as it is, an
/// IPv4 address mapped into IPv6 as that IPv4 address, and any other IPv6 address by its /64, which is what one home or
/// one host is given. Text that is no address stays as it is.
std::string sharedAddressOf(std::string_view numericHost);

} // namespace service
