// The HTTP client against servers on loopback made by the test, driven by a
// World's frames on virtual time, as the game drives it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Settings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/http/HttpClient.h"
#include "support/TempFolder.h"
#include "support/https/LoopbackHttpServer.h"
#include "support/https/TestCertificates.h"

using namespace engine;
using namespace engine::http;

namespace {

// The members are built in the order they are declared, and that order matters: the certificates
// are written into the folder, so it must exist first, and the client is the one belonging to the
// world. They go in reverse, so the world ends before the certificate files do.
class HttpClientTest : public ::testing::Test {
protected:
    // Frames of 1/60 s until the operation is done, at most `seconds` of virtual time.
    void runUntilDone(const HttpOperation& op, double seconds = 10) {
        // The state is read before each frame, so a finished operation runs none; the default of
        // 10 s gives at most 600 frames. Running out of frames is not reported here, so a caller
        // must check isDone() itself before it relies on the outcome.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !op.isDone(); ++i) world.runFrame(1.0 / 60);
    }
    // Works on its own copy of the request and names the test's CA in it, without which the
    // loopback server's HTTPS certificate would not verify.
    HttpRequest trusted(HttpRequest r) {
        r.caFile = certs.caFile;
        return r;
    }

    TempFolder folder{"velmora_http"};
    TestCertificates certs = TestCertificates::make(folder.path().string());
    World world;
    HttpClient& client = HttpClient::of(world);
};

TEST_F(HttpClientTest, HttpsAnswersGiveStatusBodyAndResult) {
    struct Case {
        int status;
        std::string body;
        HttpResult result;
        std::string error;
    };
    // A 404 or 500 is still a complete answer: its status and body must come through as for a 200,
    // and only the result and the error text differ. The 204 shows that an empty body is no
    // failure.
    const Case cases[] = {
        {200, R"({"ok":true,"mode":0})", HttpResult::Success, ""},
        {204, "", HttpResult::Success, ""},
        {404, "missing", HttpResult::ProtocolError, "HTTP 404"},
        {500, "oops", HttpResult::ProtocolError, "HTTP 500"},
    };
    // One server takes the four cases in turn, so its reply is set before each send and its
    // request log grows by one per case.
    LoopbackHttpServer server(certs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        server.setReply({c.status, c.body});
        auto op = client.send(trusted(HttpRequest::get(server.url("/api/ad-profile"), 5)));
        EXPECT_FALSE(op->isDone());  // never answered inside send
        runUntilDone(*op);
        // Stops the test if the frames ran out, since the checks below mean nothing for a pending
        // operation.
        ASSERT_TRUE(op->isDone());
        EXPECT_EQ(op->result(), c.result);
        EXPECT_EQ(op->succeeded(), c.result == HttpResult::Success);
        EXPECT_EQ(op->status(), c.status);
        EXPECT_EQ(op->body(), c.body);
        EXPECT_EQ(op->error(), c.error);
    }
    EXPECT_EQ(client.activeCount(), 0u);
    const auto requests = server.requests();
    // Four sends must give exactly four requests, so a 404 or 500 is not tried again behind the
    // caller's back.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/api/ad-profile");
}

TEST_F(HttpClientTest, PostSendsRawBodyAndHeadersAndReadsResponseHeaders) {
    LoopbackHttpServer server(certs);
    server.setReply({200, R"({"code":0})", "application/json; charset=utf-8"});
    // The bytes E4 BD 93 are one character in UTF-8. The body has to reach the server byte for
    // byte, with no escaping or change of encoding.
    HttpRequest r = trusted(HttpRequest::post(server.url("/api/gift/redeem"), "{\"code\":\"AB12\",\"n\":\"\xE4\xBD\x93\"}", 5));
    r.headers = {{"Content-Type", "application/json"}, {"X-Trace", "42"}};
    auto op = client.send(r);
    runUntilDone(*op);
    ASSERT_TRUE(op->succeeded()) << op->error();
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/api/gift/redeem");
    EXPECT_EQ(requests[0].body, "{\"code\":\"AB12\",\"n\":\"\xE4\xBD\x93\"}");
    // The leading line break ties the match to the start of a header line, so the name cannot be
    // found inside another header's name or value.
    EXPECT_NE(requests[0].head.find("\r\nContent-Type: application/json"), std::string::npos);
    EXPECT_NE(requests[0].head.find("\r\nX-Trace: 42"), std::string::npos);
    // Stays false both when the header is absent and when its value differs, for instance if the
    // charset part were cut off.
    bool sawType = false;
    for (const auto& [name, value] : op->headers())
        if (name == "Content-Type") sawType = value == "application/json; charset=utf-8";
    EXPECT_TRUE(sawType);
}

TEST_F(HttpClientTest, PlainHttpWorksToo) {
    // Built without certificates, the server speaks plain HTTP, so this request needs no CA file.
    LoopbackHttpServer server;
    server.setReply({200, "plain"});
    auto op = client.send(HttpRequest::get(server.url("/x")));
    runUntilDone(*op);
    EXPECT_TRUE(op->succeeded()) << op->error();
    EXPECT_EQ(op->body(), "plain");
}

TEST_F(HttpClientTest, CertificatesThatDoNotVerifyAreRefused) {
    // Signed by a CA the client is not told of; and trusted, but made out for another host.
    TestCertificates otherHost = TestCertificates::make(folder.path().string(), {"DNS:ads.example.org"}, "other");
    struct Case {
        const char* name;
        TestCertificates serverCerts;
        // Goes into the request's caFile; the second case names a real CA file, but not the one
        // that signed the server's certificate.
        std::string clientCa;
    } cases[] = {
        {"unknown CA", certs, ""},
        {"unknown CA, another CA given", certs, otherHost.caFile},
        {"host name mismatch", otherHost, otherHost.caFile},
    };
    // A request that names no CA file takes this setting, so the test holds it at a value of its
    // own; a CA configured elsewhere could otherwise change the first case.
    ScopedSetting noCa("http.caFile", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The certificate is fixed when the server is built, so each case needs a new one.
        LoopbackHttpServer server(c.serverCerts);
        server.setReply({200, R"({"ok":true,"mode":0})"});
        HttpRequest r = HttpRequest::get(server.url("/api/ad-profile"), 5);
        r.caFile = c.clientCa;
        auto op = client.send(r);
        runUntilDone(*op);
        ASSERT_TRUE(op->isDone());
        EXPECT_EQ(op->result(), HttpResult::ConnectionError);
        // The connection fails during the TLS handshake, before HTTP begins, so there is no status
        // to report even though a 200 was prepared.
        EXPECT_EQ(op->status(), 0);
        EXPECT_EQ(op->body(), "");
        EXPECT_FALSE(op->error().empty());
        EXPECT_TRUE(server.requests().empty());  // nothing was sent to the impostor
    }
}

TEST_F(HttpClientTest, CaFileSettingIsUsedWhenTheRequestNamesNone) {
    LoopbackHttpServer server(certs);
    server.setReply({200, "trusted"});
    // Must be in place before send, as the request goes out without trusted() and has only this
    // setting to verify the server with. The old value returns when the test ends.
    ScopedSetting ca("http.caFile", certs.caFile);
    auto op = client.send(HttpRequest::get(server.url("/"), 5));
    runUntilDone(*op);
    EXPECT_TRUE(op->succeeded()) << op->error();
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOutOnTheWorldsClock) {
    LoopbackHttpServer server(certs);
    server.setBehaviour(LoopbackHttpServer::Behaviour::NeverAnswer);
    // The limits below are measured from here on the world's clock, which moves only as frames
    // run, so a slow machine does not shift them.
    const double sentAt = world.clock().realtimeSinceStartup();
    auto op = client.send(trusted(HttpRequest::get(server.url("/api/ad-profile"), 5)));
    while (!op->isDone() && world.clock().realtimeSinceStartup() < sentAt + 4.95) world.runFrame(1.0 / 60);
    // The loop above stops just short of the 5 s limit, so an operation still pending here has not
    // timed out early.
    EXPECT_FALSE(op->isDone());
    // One more second is up to 60 frames, plenty for the last 0.05 s.
    runUntilDone(*op, 1);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(op->result(), HttpResult::Timeout);
    EXPECT_EQ(op->error(), "Request timeout");
    // Some 300 steps of 1/60 add up with rounding, so the sum may fall a hair under 5. The upper
    // bound allows two frames of lateness, 5.033 s.
    EXPECT_GE(world.clock().realtimeSinceStartup() - sentAt, 5.0 - 1e-9);
    EXPECT_LT(world.clock().realtimeSinceStartup() - sentAt, 5.0 + 1.0 / 30);
    EXPECT_EQ(client.activeCount(), 0u);
    EXPECT_EQ(server.requests().size(), 1u);  // it got the request and kept quiet
}

TEST_F(HttpClientTest, NoServerGarbageAndDroppedConnectionsAreConnectionErrors) {
    int closedPort;
    {
        LoopbackHttpServer gone;
        closedPort = gone.port();
    }
    struct Case {
        const char* name;
        LoopbackHttpServer::Behaviour behaviour;
        bool serverRuns;
    } cases[] = {
        {"no server", LoopbackHttpServer::Behaviour::Answer, false},
        {"garbage", LoopbackHttpServer::Behaviour::Garbage, true},
        {"closed after the request", LoopbackHttpServer::Behaviour::Close, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<LoopbackHttpServer> server;
        std::string url = "https://127.0.0.1:" + std::to_string(closedPort) + "/api/ad-profile";
        // In the first case the address keeps the closed port and the behaviour in the table is
        // not used.
        if (c.serverRuns) {
            server = std::make_unique<LoopbackHttpServer>(certs);
            server->setBehaviour(c.behaviour);
            url = server->url("/api/ad-profile");
        }
        auto op = client.send(trusted(HttpRequest::get(url, 5)));
        runUntilDone(*op);
        ASSERT_TRUE(op->isDone());
        EXPECT_EQ(op->result(), HttpResult::ConnectionError);
        EXPECT_FALSE(op->error().empty());
        EXPECT_FALSE(op->succeeded());
    }
}

TEST_F(HttpClientTest, BadRequestsAreRefusedAtOnce) {
    struct Case {
        const char* name;
        HttpRequest request;
        std::string errorStart;
    };
    HttpRequest injected = HttpRequest::get("https://127.0.0.1:1/");
    // Written out as it stands, this value would end its own line and add a second Host header, so
    // the client has to refuse the request whole.
    injected.headers = {{"X-A", "1\r\nHost: evil"}};
    HttpRequest badCa = HttpRequest::get("https://127.0.0.1:1/");
    // The path lies in the test's own folder, where no such file is made, so reading it must fail.
    badCa.caFile = folder.file("missing-ca.pem");
    const Case cases[] = {
        {"empty address", HttpRequest::get(""), "Unsupported or empty address: "},
        {"other scheme", HttpRequest::get("file:///etc/passwd"), "Unsupported or empty address: file:///etc/passwd"},
        {"bare scheme", HttpRequest::get("https://"), "Unsupported or empty address: "},
        {"header with a line break", injected, "Malformed request header: X-A"},
        {"unreadable CA file", badCa, "CA file cannot be read: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto op = client.send(c.request);
        // No frame has run since send, so the refusal was decided inside it; requests that do go
        // out are still pending at this point.
        ASSERT_TRUE(op->isDone());
        EXPECT_EQ(op->result(), HttpResult::ConnectionError);
        // rfind from position 0 finds the text only at the very start, so this is a prefix test.
        // The rest of the message, such as a path, is left open.
        EXPECT_EQ(op->error().rfind(c.errorStart, 0), 0u) << op->error();
    }
    EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(HttpClientTest, AbortEndsTheTransfer) {
    LoopbackHttpServer server(certs);
    server.setBehaviour(LoopbackHttpServer::Behaviour::NeverAnswer);
    auto op = client.send(trusted(HttpRequest::get(server.url("/"), 0)));
    // Gives the transfer a few frames to get under way, so that abort meets one in progress.
    world.runFrames(3);
    op->abort();
    // The result is there as soon as abort returns; the client's own count is checked only after
    // one more frame, in which it can drop the transfer.
    EXPECT_EQ(op->result(), HttpResult::Aborted);
    world.runFrame();
    EXPECT_EQ(client.activeCount(), 0u);
}

// A component's routine waits for the answer, as game code does.
class Fetcher : public Component {
public:
    // The first two are inputs, read once when the routine starts. The last stays empty until the
    // routine ends, which is what the test waits for.
    std::string url, caFile, got;
    void start() override { startRoutine(fetch()); }
    Routine fetch() {
        HttpRequest r = HttpRequest::get(url, 5);
        r.caFile = caFile;
        // Held in the routine's own frame, so the operation lives on across the wait and can be
        // read after it.
        std::shared_ptr<HttpOperation> op = HttpClient::current().send(r);
        co_await op;
        // A failure also leaves text here, so the waiting loop ends at once and the comparison
        // shows the error.
        got = op->succeeded() ? op->body() : "error: " + op->error();
    }
};

TEST_F(HttpClientTest, RoutineAwaitsTheOperation) {
    LoopbackHttpServer server(certs);
    server.setReply({200, "from routine"});
    // The fields are filled in after the component is added and before the first frame, so start()
    // must not run inside addComponent.
    auto* f = GameObject::create("Fetcher")->addComponent<Fetcher>();
    f->url = server.url("/");
    f->caFile = certs.caFile;
    for (int i = 0; i < 600 && f->got.empty(); ++i) world.runFrame(1.0 / 60);
    EXPECT_EQ(f->got, "from routine");
}

TEST(HttpClientOutsideWorld, DestroyingTheClientAbortsItsTransfers) {
    TempFolder folder{"velmora_http"};
    TestCertificates certs = TestCertificates::make(folder.path().string());
    LoopbackHttpServer server(certs);
    server.setBehaviour(LoopbackHttpServer::Behaviour::NeverAnswer);
    // Declared outside the block so that it outlives the client; the result is read after the
    // client is gone.
    std::shared_ptr<HttpOperation> op;
    {
        HttpClient standalone;  // steady clock
        HttpRequest r = HttpRequest::get(server.url("/"), 30);
        r.caFile = certs.caFile;
        op = standalone.send(r);
        // There is no world to drive this client, so it is polled by hand once to set the transfer
        // going before the block ends.
        standalone.poll();
    }
    EXPECT_EQ(op->result(), HttpResult::Aborted);
}

}  // namespace
