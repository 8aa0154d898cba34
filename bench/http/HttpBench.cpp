// What the HTTP client costs the frame loop: a poll with nothing to do (every
// frame of the game), and one whole request to a loopback server.
#include <benchmark/benchmark.h>

#include "engine/http/HttpClient.h"
#include "support/TempFolder.h"
#include "support/https/LoopbackHttpServer.h"
#include "support/https/TestCertificates.h"

using namespace engine::http;

namespace {

void BM_PollWithoutTransfers(benchmark::State& state) {
    HttpClient client;
    for (auto _ : state) client.poll();
}
BENCHMARK(BM_PollWithoutTransfers);

// A GET answered by a loopback server, polled as a frame loop would (with a
// 1 ms wait for socket activity); range(0) = 1 for HTTPS.
void BM_LoopbackRequest(benchmark::State& state) {
    TempFolder folder{"velmora_bench_http"};
    const bool tls = state.range(0) == 1;
    std::optional<TestCertificates> certs;
    if (tls) certs = TestCertificates::make(folder.path().string());
    LoopbackHttpServer server(certs, {.maxConnections = 1 << 20, .lifetimeSeconds = 120});
    server.setReply({200, R"({"ok":true,"mode":1})"});
    HttpClient client;
    client.setPollWaitMilliseconds(1);
    HttpRequest request = HttpRequest::get(server.url("/api/ad-profile"), 5);
    if (certs) request.caFile = certs->caFile;
    int polls = 0;
    for (auto _ : state) {
        auto op = client.send(request);
        while (!op->isDone()) {
            client.poll();
            ++polls;
        }
        if (!op->succeeded()) state.SkipWithError(op->error().c_str());
    }
    state.counters["polls/request"] = benchmark::Counter(polls, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoopbackRequest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
