// The local promotion server answers clients however slowly they send, and Stop is never held up
// by a connection a client leaves open. Raw TLS connections control when each byte goes.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "tests/support/EngineFixture.h"
#include "tools/promoserver/PromoServer.h"
#include "tools/promoserver/TestCertificates.h"

using namespace std::chrono_literals;

namespace {

struct Certs {
    testing_support::TempDir dir;
    promo::CertificateSet set;
    bool ok = promo::MakeTestCertificates(dir.path(), "local", "IP:127.0.0.1", set);
};
Certs& SharedCerts() {
    static Certs c;
    return c;
}

// One TLS connection to 127.0.0.1 that trusts the test CA; reads give up after a second.
class TlsClient {
public:
    ~TlsClient() {
        if (ssl_) SSL_free(ssl_);
        if (ctx_) SSL_CTX_free(ctx_);
        if (fd_ >= 0) close(fd_);
    }
    bool Connect(int port, const std::string& caFile) {
        ctx_ = SSL_CTX_new(TLS_client_method());
        if (!ctx_ || SSL_CTX_load_verify_locations(ctx_, caFile.c_str(), nullptr) != 1) return false;
        SSL_CTX_set_verify(ctx_, SSL_VERIFY_PEER, nullptr);
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        timeval limit{1, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
        ssl_ = SSL_new(ctx_);
        SSL_set_fd(ssl_, fd_);
        return SSL_connect(ssl_) == 1;
    }
    bool Send(const std::string& bytes) {
        return SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
    }
    // Everything until the server closes the connection (or the read limit passes: closed is false).
    std::string ReadToClose(bool& closed) {
        std::string text;
        char buffer[4096];
        int n;
        while ((n = SSL_read(ssl_, buffer, sizeof buffer)) > 0) text.append(buffer, n);
        closed = SSL_get_error(ssl_, n) != SSL_ERROR_WANT_READ;  // not the read limit
        return text;
    }

private:
    SSL_CTX* ctx_ = nullptr;
    SSL* ssl_ = nullptr;
    int fd_ = -1;
};

std::string MediaRequest(const std::string& connection) {
    return "GET /media/icon.png HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: " + connection + "\r\n\r\n";
}

class PromoServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SharedCerts().ok) << "openssl could not make the test certificates";
        server = std::make_unique<promo::PromoServer>(
            promo::PromoServerOptions{SharedCerts().set.certFile, SharedCerts().set.keyFile, "k", "s", 0});
        ASSERT_TRUE(server->Start());
        server->AddMedia("icon.png", "PNG!");
    }
    std::unique_ptr<promo::PromoServer> server;
};

TEST_F(PromoServerTest, AClientSlowToSendItsRequestAfterTheHandshakeIsStillAnswered) {
    for (auto pause : {0ms, 50ms, 300ms}) {
        SCOPED_TRACE(pause.count());
        TlsClient client;
        ASSERT_TRUE(client.Connect(server->port(), SharedCerts().set.caFile));
        std::this_thread::sleep_for(pause);  // as a client on a busy machine may be
        ASSERT_TRUE(client.Send(MediaRequest("close")));
        bool closed = false;
        std::string answer = client.ReadToClose(closed);
        EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK", 0), 0u) << answer;
        EXPECT_NE(answer.find("\r\n\r\nPNG!"), std::string::npos) << answer;
    }
    EXPECT_EQ(server->RequestCount(), 3u);
}

TEST_F(PromoServerTest, AConnectionTheClientKeepsOpenIsClosedAfterItsAnswerAndDoesNotHoldUpStop) {
    TlsClient client;
    ASSERT_TRUE(client.Connect(server->port(), SharedCerts().set.caFile));
    ASSERT_TRUE(client.Send(MediaRequest("keep-alive")));
    bool closed = false;
    std::string answer = client.ReadToClose(closed);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK", 0), 0u) << answer;
    EXPECT_TRUE(closed) << "the server keeps no connection after its answer";

    auto started = std::chrono::steady_clock::now();
    server->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);  // a kept idle connection would hold it for seconds
}

}  // namespace
