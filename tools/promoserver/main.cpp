// The local promotion server for development runs of the game:
//   promo_server_app <promotion.json> <certificate folder>
// Makes a test CA and server certificate in the folder, listens on 127.0.0.1 at the configured
// port with the configured appkey and secret, and prints the CA file to trust ("caFile" in a
// promotion.json in the game's persistent-data folder). Stops on Ctrl-C.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "tools/promoserver/PromoServer.h"
#include "tools/promoserver/TestCertificates.h"

namespace {
volatile std::sig_atomic_t stop = 0;
void OnSignal(int) { stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <promotion.json> <certificate folder>\n", argv[0]);
        return 2;
    }
    nlohmann::json config;
    try {
        std::ifstream in(argv[1]);
        config = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], e.what());
        return 1;
    }
    promo::CertificateSet certs;
    if (!promo::MakeTestCertificates(argv[2], "promo", "IP:127.0.0.1,DNS:localhost", certs)) {
        std::fprintf(stderr, "openssl failed; see the log in %s\n", argv[2]);
        return 1;
    }
    promo::PromoServerOptions options;
    options.certFile = certs.certFile;
    options.keyFile = certs.keyFile;
    options.appKey = config.value("appKey", "");
    options.secret = config.value("signingSecret", "");
    options.port = config.value("port", 8090);
    promo::PromoServer server(options);
    if (!server.Start()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", options.port);
        return 1;
    }
    std::printf("promotion server on %s\ntrust this CA: %s\n", server.base().c_str(), certs.caFile.c_str());
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    std::printf("%zu requests served\n", server.RequestCount());
    return 0;
}
