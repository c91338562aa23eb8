#pragma once
// Test certificates made on the spot with the openssl command: a CA and a server certificate it
// signs. Nothing of this is ever committed; tests make them in their temporary folder.
#include <string>

namespace promo {

struct CertificateSet {
    std::string caFile;    // PEM of the CA, for the client's CA-file setting
    std::string certFile;  // PEM of the server certificate
    std::string keyFile;   // PEM of the server's private key
};

// Makes "<name>-ca.pem", "<name>-server.pem" and "<name>-server.key" in the folder. altNames is an
// openssl subjectAltName value such as "IP:127.0.0.1,DNS:localhost". Returns false (and leaves
// the openssl output in "<name>-openssl.log") when a command failed.
bool MakeTestCertificates(const std::string& folder, const std::string& name, const std::string& altNames,
                          CertificateSet& out);

}  // namespace promo
