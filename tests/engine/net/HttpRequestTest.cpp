/*
 * Runs HttpRequest against real HTTPS servers on the loopback address and checks bodies,
 * certificates, limits, redirects, error texts and cancellation. Each server listens on a thread
 * of its own, while the test thread pumps engine frames until a request is done. Handlers are
 * registered before Start, since they run on the server's side from then on. The certificates are
 * made once for all tests, and SetUp points NetSystem at the CA that signed the usual server's
 * certificate.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/net/HttpRequest.h"
#include "engine/net/NetSystem.h"
#include "tests/support/EngineFixture.h"
#include "tools/promoserver/TestCertificates.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Certificates shared by the suite: a trusted CA with a loopback certificate, a second CA the
// client does not trust, and a certificate of the trusted CA for another host name.
struct Certs {
    testing_support::TempDir dir;
    promo::CertificateSet trusted, untrusted, otherHost;
    bool ok = false;
    Certs() {
        // The chain stops at the first failure and leaves ok false, which SetUp turns into a
        // failed test with a readable message.
        ok = promo::MakeTestCertificates(dir.path(), "trusted", "IP:127.0.0.1,DNS:localhost", trusted) &&
             promo::MakeTestCertificates(dir.path(), "untrusted", "IP:127.0.0.1,DNS:localhost", untrusted) &&
             promo::MakeTestCertificates(dir.path(), "other", "DNS:other.example", otherHost);
    }
};
Certs& SharedCerts() {
    // Made on first use and kept until the program ends, so the certificate files stay in place
    // for all the tests.
    static Certs certs;
    return certs;
}

// A loopback HTTPS server on its own thread.
class TestServer {
public:
    explicit TestServer(const promo::CertificateSet& c) : server(c.certFile.c_str(), c.keyFile.c_str()) {}
    // A failed ASSERT leaves a test early. Stopping here still ends the thread then; destroying a
    // std::thread that is still joinable would terminate the program.
    ~TestServer() { Stop(); }
    void Start() {
        server.set_keep_alive_timeout(0);  // no idle connection holds up Stop
        // Binding happens before the thread starts, so the port is known and Url() can be used as
        // soon as Start returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() before the accept loop runs would be lost and leave the thread running.
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    void Stop() {
        // Must come before the join, because listen_after_bind returns only once the server is
        // stopped. The joinable check lets Stop run twice, or on a server that never started.
        server.stop();
        if (thread.joinable()) thread.join();
    }
    std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port) + path; }

    httplib::SSLServer server;
    int port = 0;
    std::thread thread;
};

class HttpRequestTest : public testing_support::EngineFixture {
protected:
    HttpRequestTest() : EngineFixture({.loadBuildList = false, .openPrefs = false}) {}
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(SharedCerts().ok) << "openssl could not make the test certificates";
        // The engine owns the system; this pointer is borrowed and can be fetched only after the
        // base SetUp has run.
        net = engine().GetSystem<NetSystem>();
        ASSERT_NE(net, nullptr);
        // Set again for each test, because the certificate test replaces it.
        net->SetCaFile(SharedCerts().trusted.caFile);
    }
    // A failed ASSERT in here leaves just this helper, so the calling test goes on with its own
    // checks on the request.
    void Run(HttpRequest& r) {
        r.Send();
        ASSERT_TRUE(PumpUntil([&] { return r.isDone(); }));
    }
    NetSystem* net = nullptr;
};

TEST_F(HttpRequestTest, PostSendsTheRawBodyAndGetReadsTheAnswerIntoMemory) {
    TestServer s(SharedCerts().trusted);
    std::string received, contentType;
    s.server.Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
        received = req.body;
        res.set_content("got " + std::to_string(req.body.size()), "text/plain");
    });
    std::string bytes(70000, '\0');
    // 7 and 256 share no factor, so the bytes run through all 256 values, zero included, before
    // they repeat. A body cut at a NUL or changed as text would not compare equal.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    s.server.Get("/blob", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(bytes, "application/octet-stream");
    });
    s.Start();

    const std::string body = R"({"bundle":"com.a b","lang":"中文","n":[1, 2]})";
    auto post = HttpRequest::Post(s.Url("/echo"), body);
    Run(post);
    EXPECT_EQ(post.error(), "");
    EXPECT_EQ(post.responseCode(), 200);
    EXPECT_EQ(received, body);  // blanks and UTF-8 kept as given
    EXPECT_EQ(post.text(), "got " + std::to_string(body.size()));

    auto get = HttpRequest::Get(s.Url("/blob"));
    Run(get);
    EXPECT_EQ(get.error(), "");
    EXPECT_EQ(get.text(), bytes);  // binary, NULs included
    // A finished request is no longer counted, although the object itself is still alive.
    EXPECT_EQ(net->inFlight(), 0u);
}

// A component whose task awaits a request, to show where the task resumes.
class Fetcher : public Component {
    ENGINE_COMPONENT(Fetcher, Component)
public:
    std::string url;
    bool resumed = false;
    std::string answer, error;
    Task Fetch() {
        auto request = HttpRequest::Get(url, HttpOptions::Api());
        // The request is not sent by hand; awaiting it is enough to start it. It is a local of the
        // coroutine, so it goes away with the coroutine's frame, and that is how stopping the task
        // cancels it.
        co_await request;
        resumed = true;
        answer = request.text();
        error = request.error();
    }
};
ENGINE_REGISTER(Fetcher) {}

TEST_F(HttpRequestTest, AwaitingTaskResumesAfterTheAnswerAndStoppingItCancelsTheRequest) {
    TestServer s(SharedCerts().trusted);
    s.server.Get("/hello",
                 [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
    // Atomic because the server's thread sets them while the test thread polls them.
    std::atomic<bool> slowStarted{false}, slowDone{false};
    s.server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        slowStarted = true;
        // Leaves time to stop the task while the answer is still being made.
        std::this_thread::sleep_for(300ms);
        res.set_content("late", "text/plain");
        slowDone = true;
    });
    s.Start();

    auto obj = SceneObject::Create("fetcher");
    auto f = obj->AddComponent<Fetcher>();
    f->url = s.Url("/hello");
    f->StartCoroutine(f->Fetch());
    EXPECT_FALSE(f->resumed);  // nothing moves before the next pump
    ASSERT_TRUE(PumpUntil([&] { return f->resumed; }));
    EXPECT_EQ(f->answer, "hi");
    EXPECT_EQ(f->error, "");

    auto g = obj->AddComponent<Fetcher>();
    g->url = s.Url("/slow");
    auto c = g->StartCoroutine(g->Fetch());
    ASSERT_TRUE(PumpUntil([&] { return slowStarted.load(); }));  // the server is working on it
    EXPECT_EQ(net->inFlight(), 1u);
    g->StopCoroutine(c);
    StepFrames(1);  // the stopped task's frame is released at the end of the frame
    EXPECT_EQ(net->inFlight(), 0u);
    // Waits until the server has finished its late answer and then runs five more frames, so an
    // answer that still reached the stopped task would show.
    ASSERT_TRUE(PumpUntil([&] { return slowDone.load(); }));
    StepFrames(5);
    EXPECT_FALSE(g->resumed);
}

TEST_F(HttpRequestTest, CertificateAndHostChecksRefuseUntrustedServers) {
    struct Case {
        const char* what;
        const promo::CertificateSet* serverCert;
        std::string clientCa;
    };
    auto& c = SharedCerts();
    // The first certificate comes from a CA the client does not know, the second from the known CA
    // but for another host. The third is the one other tests accept, so its refusal shows that the
    // client's CA setting decides.
    for (const auto& k : {Case{"unknown CA", &c.untrusted, c.trusted.caFile},
                          Case{"certificate for another host", &c.otherHost, c.trusted.caFile},
                          Case{"system CAs only", &c.trusted, ""}}) {
        SCOPED_TRACE(k.what);
        TestServer s(*k.serverCert);
        bool reached = false;
        s.server.Get("/x", [&](const httplib::Request&, httplib::Response& res) {
            reached = true;
            res.set_content("secret page", "text/plain");
        });
        s.Start();
        net->SetCaFile(k.clientCa);
        auto r = HttpRequest::Get(s.Url("/x"));
        Run(r);
        EXPECT_NE(r.error(), "");
        // The wording comes from the TLS side, so either word will do.
        EXPECT_TRUE(r.error().find("SSL") != std::string::npos || r.error().find("certificate") != std::string::npos)
            << r.error();
        EXPECT_EQ(r.text(), "");
        // The refusal comes during the handshake, before a request is sent, so the handler must
        // not have run.
        EXPECT_FALSE(reached);
    }
}

TEST_F(HttpRequestTest, HungServerHitsTheTimeOut) {
    TestServer s(SharedCerts().trusted);
    std::atomic<bool> release{false};
    s.server.Post("/hang", [&](const httplib::Request&, httplib::Response& res) {
        // Waits at most 300 * 10 ms = 3 s, so the handler ends even when the test never sets
        // release.
        for (int i = 0; i < 300 && !release; ++i) std::this_thread::sleep_for(10ms);
        res.set_content("{}", "application/json");
    });
    s.Start();
    HttpOptions o = HttpOptions::Api();
    o.totalTimeoutMs = 400;
    auto r = HttpRequest::Post(s.Url("/hang"), "{}", o);
    auto start = std::chrono::steady_clock::now();
    Run(r);
    auto took = std::chrono::steady_clock::now() - start;
    // Lets the handler go at once; otherwise stopping the server would wait for the rest of its 3
    // s.
    release = true;
    EXPECT_NE(r.error().find("Timeout"), std::string::npos) << r.error();
    // The lower bound leaves 50 ms of slack under the 400 ms limit. The upper bound stays below
    // the handler's 3 s, so the request must have ended by its own limit and not by the answer.
    EXPECT_GE(took, 350ms);
    EXPECT_LT(took, 2500ms);
}

TEST_F(HttpRequestTest, AnswerLargerThanTheCapFailsAndIsDropped) {
    TestServer s(SharedCerts().trusted);
    const std::string big(100 * 1024, 'x');
    s.server.Get("/sized",
                 [&](const httplib::Request&, httplib::Response& res) { res.set_content(big, "text/plain"); });
    // No length announced: the cap has to stop the transfer while it reads.
    s.server.Get("/chunked", [&](const httplib::Request&, httplib::Response& res) {
        // Called again and again with the number of bytes sent so far: 102400 bytes in pieces of
        // 4096 take 25 calls, and the next one reports the end.
        res.set_chunked_content_provider("text/plain", [&](size_t offset, httplib::DataSink& sink) {
            if (offset >= big.size()) {
                sink.done();
                return true;
            }
            sink.write(big.data() + offset, std::min<size_t>(4096, big.size() - offset));
            return true;
        });
    });
    s.Start();
    for (const char* path : {"/sized", "/chunked"}) {
        SCOPED_TRACE(path);
        HttpOptions o = HttpOptions::Api();
        o.maxAnswerBytes = 10 * 1024;
        auto r = HttpRequest::Get(s.Url(path), o);
        Run(r);
        EXPECT_EQ(r.error(), "Answer larger than 10240 bytes");
        // The part read before the cap was reached is not handed out.
        EXPECT_EQ(r.text(), "");
        // A cap equal to the size must let the answer through, so the limit itself is still
        // allowed.
        o.maxAnswerBytes = big.size();
        auto fits = HttpRequest::Get(s.Url(path), o);
        Run(fits);
        EXPECT_EQ(fits.error(), "");
        EXPECT_EQ(fits.text().size(), big.size());
    }
}

TEST_F(HttpRequestTest, FailureStatusesAndRedirectsBecomeErrorsForApiCalls) {
    TestServer s(SharedCerts().trusted);
    s.server.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("{\"code\":\"9999\"}", "application/json");
    });
    // The target is built when the request arrives, because the port is not known before Start.
    s.server.Get("/moved",
                 [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(s.Url("/target")); });
    s.server.Get("/target",
                 [](const httplib::Request&, httplib::Response& res) { res.set_content("here", "text/plain"); });
    s.Start();

    auto fail = HttpRequest::Post(s.Url("/fail"), "{}");
    Run(fail);
    EXPECT_EQ(fail.error(), "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(fail.text(), "{\"code\":\"9999\"}");  // the answer stays readable

    // The API options do not follow the redirect and report the 302 as an error. The media options
    // below follow it to /target and return that page.
    auto api = HttpRequest::Get(s.Url("/moved"), HttpOptions::Api());
    Run(api);
    EXPECT_EQ(api.error(), "HTTP/1.1 302 Found");

    auto media = HttpRequest::Get(s.Url("/moved"), HttpOptions::Media());
    Run(media);
    EXPECT_EQ(media.error(), "");
    EXPECT_EQ(media.text(), "here");
}

TEST_F(HttpRequestTest, OnlyHttpsTravelsAndLocalFilesNeedTheMediaOptions) {
    testing_support::TempDir dir;
    auto file = (std::filesystem::path(dir.path()) / "4_77.mp4").string();
    std::ofstream(file, std::ios::binary) << "video bytes";

    struct Case {
        std::string url;
        HttpOptions options;
        bool ok;
        std::string text;
    };
    // Plain http and ftp are refused even with the media options. The same local file fails with
    // the API options and is read with the media ones, and a missing file gives an error and not
    // an empty success.
    for (const auto& c : {Case{"http://127.0.0.1:1/x", HttpOptions::Api(), false, ""},
                          Case{"http://127.0.0.1:1/x", HttpOptions::Media(), false, ""},
                          Case{"ftp://127.0.0.1/x", HttpOptions::Media(), false, ""},
                          Case{"file://" + file, HttpOptions::Api(), false, ""},
                          Case{"file://" + file, HttpOptions::Media(), true, "video bytes"},
                          Case{"file://" + file + ".missing", HttpOptions::Media(), false, ""}}) {
        SCOPED_TRACE(c.url);
        auto r = HttpRequest::Get(c.url, c.options);
        Run(r);
        EXPECT_EQ(r.error().empty(), c.ok) << r.error();
        EXPECT_EQ(r.text(), c.text);
    }
}

TEST_F(HttpRequestTest, ErrorTextsNeverShowTheQueryOrRedactedTexts) {
    const std::string key = "0123456789abcdef0123456789abcdef";
    HttpOptions o = HttpOptions::Api();
    // Texts listed here must not appear in error messages, wherever they come from.
    o.redact = {key};
    o.connectTimeoutMs = 2000;
    // A host name that cannot resolve puts the host into curl's error text.
    auto r = HttpRequest::Post("https://" + key + ".invalid/p?timestamp=1&sign=abc&appkey=" + key, "{}", o);
    Run(r);
    ASSERT_NE(r.error(), "");
    EXPECT_EQ(r.error().find(key), std::string::npos) << r.error();
    EXPECT_EQ(r.error().find("sign=abc"), std::string::npos) << r.error();
}

TEST_F(HttpRequestTest, RequestWithoutEngineOrDestroyedInFlightEndsCleanly) {
    TestServer s(SharedCerts().trusted);
    s.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(200ms);
        res.set_content("late", "text/plain");
    });
    s.Start();
    {
        // The inner block destroys the request while the server is still busy. The count must drop
        // to 0 at once, with no frame in between, so the destructor itself has to take the request
        // out of NetSystem.
        auto r = HttpRequest::Get(s.Url("/slow"));
        r.Send();
        StepFrames(2);
        EXPECT_EQ(net->inFlight(), 1u);
    }
    EXPECT_EQ(net->inFlight(), 0u);

    auto kept = HttpRequest::Get(s.Url("/slow"));
    // No frame is pumped here, so the request must be done as soon as Abort returns.
    kept.Abort();  // never sent: ends without touching the network
    EXPECT_TRUE(kept.isDone());
    EXPECT_EQ(kept.error(), "Request aborted");
}

}  // namespace
