// The memory one call costs when a service answers with an oversized reply: the substitute
// services (in a child process of their own, so that only the client's memory counts) pad the
// reply of one path to the size given, and one GET (HttpGetFull) and one POST (HttpRequest) ask
// for it. Prints the process's peak resident memory (VmHWM) before and after each call, the
// growth, the body kept and the time the call took.
//
//   oversize_reply_tool [SIZE_MIB [chunked]]
//
// SIZE_MIB defaults to 1024 (a 1 GiB reply); "chunked" sends it without announcing its length.
#include "forked_sim.h"
#include "net/http.h"
#include "support/peak_memory.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kPath = "/maker/status.gif";

using dalmiro::test::PeakMemoryKiB;
using dalmiro::test::ResetPeakMemory;

template <typename Call> void Measure(const char* name, Call call) {
    ResetPeakMemory();
    const long before = PeakMemoryKiB();
    const auto start = std::chrono::steady_clock::now();
    const std::size_t kept = call();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long after = PeakMemoryKiB();
    std::printf("%-12s peak %6ld MiB -> %6ld MiB, grew %6ld MiB; body kept %zu bytes; %.2f s\n",
                name, before / 1024, after / 1024, (after - before) / 1024, kept, seconds);
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t mib = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1024;
    const bool chunked = argc > 2 && std::string(argv[2]) == "chunked";
    const auto length =
        chunked ? dalmiro::sim::BodyLength::Unannounced : dalmiro::sim::BodyLength::Announced;
    dalmiro::bench::ForkedSim sim([mib, length](dalmiro::sim::SimServer& server) {
        server.SetFault(kPath, dalmiro::sim::Fault::Oversized(mib << 20, length));
    });
    if (sim.BaseUrl().empty()) {
        std::fprintf(stderr, "the substitute services did not start\n");
        return 1;
    }
    const std::string url = sim.BaseUrl() + kPath;
    std::printf("reply padded to %zu MiB, its length %s\n", mib,
                chunked ? "unannounced (chunked)" : "announced");
    Measure("HttpGetFull", [&] { return dalmiro::HttpGetFull(url).body.size(); });
    Measure("HttpRequest", [&] {
        dalmiro::HttpRequestOptions options;
        options.body = "a=1";
        return dalmiro::HttpRequest(url, dalmiro::HttpMethod::Post, options).size();
    });
    return 0;
}
