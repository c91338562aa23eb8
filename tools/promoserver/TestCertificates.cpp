/*
 * Creates a throwaway certificate authority and a server certificate signed by it, by running the
 * openssl command line tool through the shell. The steps build on each other: the authority's key
 * and certificate, then the server's key and signing request, then the signature that joins them.
 * The resulting paths are handed back in out.
 */
#include "tools/promoserver/TestCertificates.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace promo {
namespace fs = std::filesystem;

namespace {
// For the shell: spaces and dollar signs stay literal, but the text must not contain a single
// quote itself.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

bool Run(const std::string& command, const std::string& logFile) {
    // Appends, so the output of all three steps ends up in one log.
    std::string full = command + " >>" + Quote(logFile) + " 2>&1";
    return std::system(full.c_str()) == 0;
}
}  // namespace

bool MakeTestCertificates(const std::string& folder, const std::string& name, const std::string& altNames,
                          CertificateSet& out) {
    fs::create_directories(folder);
    fs::path base(folder);
    std::string caKey = (base / (name + "-ca.key")).string();
    out.caFile = (base / (name + "-ca.pem")).string();
    out.certFile = (base / (name + "-server.pem")).string();
    out.keyFile = (base / (name + "-server.key")).string();
    std::string csr = (base / (name + "-server.csr")).string();
    std::string ext = (base / (name + "-server.ext")).string();
    std::string serial = (base / (name + "-ca.srl")).string();
    std::string log = (base / (name + "-openssl.log")).string();
    {
        // The block closes the stream, so the extensions are on disk before openssl reads them.
        std::ofstream e(ext);
        e << "subjectAltName=" << altNames << "\n"
          << "basicConstraints=CA:FALSE\n"
          << "keyUsage=digitalSignature,keyEncipherment\n"
          << "extendedKeyUsage=serverAuth\n";
    }
    // -nodes leaves the keys unencrypted; otherwise openssl would ask for a passphrase.
    const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    // The chain ends at the first command that fails. The paths in out are already set by then, so
    // only the result tells whether the files exist.
    return Run("openssl req -x509" + ec + " -keyout " + Quote(caKey) + " -out " + Quote(out.caFile) +
                   " -days 2 -subj " + Quote("/CN=" + name + " Test CA") +
                   " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign",
               log) &&
           Run("openssl req" + ec + " -keyout " + Quote(out.keyFile) + " -out " + Quote(csr) + " -subj " +
                   Quote("/CN=" + name + " server"),
               log) &&
           Run("openssl x509 -req -in " + Quote(csr) + " -CA " + Quote(out.caFile) + " -CAkey " + Quote(caKey) +
                   " -CAserial " + Quote(serial) + " -CAcreateserial -days 2 -out " + Quote(out.certFile) +
                   " -extfile " + Quote(ext),
               log);
}

}  // namespace promo
