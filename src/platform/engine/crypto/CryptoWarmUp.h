#pragma once
// OpenSSL sets itself up on its first use: it reads its configuration, loads
// its providers and seeds its random generator (about 2 ms). A program that
// has time to spare (a start-up pause) starts that first use on a worker
// thread, so the first save written or read in a frame does not pay for it.
#include <future>

namespace engine {

// Starts the warm-up once per process; later calls return the same future.
// It never throws: a failing library is reported by its real first use.
std::shared_future<void> warmUpCryptoAhead();

}  // namespace engine
