#pragma once
// The local promotion server over TLS with throw-away certificates, and the client pointed at it.
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/net/NetSystem.h"
#include "promotion/core/ServerConnector.h"
#include "tests/support/EngineFixture.h"
#include "tools/promoserver/PromoServer.h"
#include "tools/promoserver/TestCertificates.h"

namespace local_promotion_server {

inline const std::string kAppKey = "00112233445566778899aabbccddeeff";
inline const std::string kSecret = "ffeeddccbbaa99887766554433221100";

// Made once per test binary: openssl is slow enough to matter per test.
struct Certs {
    testing_support::TempDir dir;
    promo::CertificateSet trusted, untrusted;
    bool ok = promo::MakeTestCertificates(dir.path(), "trusted", "IP:127.0.0.1", trusted) &&
              promo::MakeTestCertificates(dir.path(), "untrusted", "IP:127.0.0.1", untrusted);
};
inline Certs& SharedCerts() {
    static Certs c;
    return c;
}

// The connector signs for the local server at this port and the engine's HTTP trusts it.
inline void Connect(engine::Engine& engine, int port) {
    QuelixServerSettings s;
    s.host = "127.0.0.1";
    s.port = port;
    s.appKey = kAppKey;
    s.signingSecret = kSecret;
    s.totalTimeoutMs = 5000;
    ServerConnector::SetSettings(s);
    engine.GetSystem<engine::NetSystem>()->SetCaFile(SharedCerts().trusted.caFile);
}

// A started server with the trusted certificate, connected. Empty when the server cannot start.
inline std::unique_ptr<promo::PromoServer> StartAndConnect(engine::Engine& engine) {
    if (!SharedCerts().ok) return nullptr;
    auto server = std::make_unique<promo::PromoServer>(
        promo::PromoServerOptions{SharedCerts().trusted.certFile, SharedCerts().trusted.keyFile, kAppKey, kSecret, 0});
    if (!server->Start()) return nullptr;
    Connect(engine, server->port());
    return server;
}

}  // namespace local_promotion_server
