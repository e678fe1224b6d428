#pragma once

namespace bench {

/// The local service's own figures: requests a second for a number of clients, and its memory under a steady load.
void registerService();

} // namespace bench
