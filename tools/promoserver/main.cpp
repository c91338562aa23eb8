// The local promotion server for development runs of the game:
//   promo_server_app <promotion.json> <certificate folder> [catalogue folder]
// A catalogue folder (tools/promoserver/sample_catalogue.py writes one) gives the promoted list,
// the other games page by page and their media in place of the built-in single game, and may
// switch the offer wall on ("enable_offerwall").
// Makes a test CA and server certificate in the folder, listens on 127.0.0.1 at the configured
// port with the configured appkey and secret, and prints the CA file to trust ("caFile" in a
// promotion.json in the game's persistent-data folder). Stops on Ctrl-C.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "tools/promoserver/PromoServer.h"
#include "tools/promoserver/TestCertificates.h"

namespace {
volatile std::sig_atomic_t stop = 0;
void OnSignal(int) { stop = 1; }
// Loads catalogue.json and media/ from the folder into the server; false (with a line) when the
// catalogue cannot be read.
bool LoadCatalogue(const std::filesystem::path& folder, promo::PromoServer& server) {
    nlohmann::json catalogue;
    try {
        std::ifstream in(folder / "catalogue.json");
        catalogue = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot read the catalogue in %s: %s\n", folder.c_str(), e.what());
        return false;
    }
    nlohmann::json active = {{"code", "0000"}, {"msg", "success"}, {"special_games", nlohmann::json::array()},
                             {"inner_games", catalogue.value("promoted", nlohmann::json::array())},
                             {"ext_games", nlohmann::json::array()}};
    server.SetDefault("/game/promote/active/list", promo::Answer{200, active.dump()});
    if (catalogue.contains("enable_offerwall")) {
        auto flag = nlohmann::json::parse(promo::PromoServer::DefaultBody("/game/promote/enable"));
        flag["enable_offerwall"] = catalogue["enable_offerwall"];
        server.SetDefault("/game/promote/enable", promo::Answer{200, flag.dump()});
    }
    std::vector<std::string> others;
    for (const auto& g : catalogue.value("others", nlohmann::json::array())) others.push_back(g.dump());
    server.SetPaged("/game/promote/inactive/list", std::move(others), catalogue.value("pageSize", 4));
    std::error_code ec;
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "media", ec)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        server.AddMedia(entry.path().filename().string(), bytes.str());
        ++files;
    }
    std::printf("catalogue: %zu promoted games, %zu media files\n", active["inner_games"].size(), files);
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <promotion.json> <certificate folder> [catalogue folder]\n", argv[0]);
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
    if (argc > 3 && !LoadCatalogue(argv[3], server)) return 1;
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
