#pragma once
// A CA and a server certificate signed by it, made with OpenSSL when the test
// runs (EC P-256, valid from an hour ago for a day), written as PEM files into
// a folder of the test's own.
#include <string>
#include <vector>

struct TestCertificates {
    std::string caFile;    // the CA certificate, for the client to trust
    std::string certFile;  // the server certificate
    std::string keyFile;   // the server's private key

    // The server certificate names `subjectAltNames` ("IP:127.0.0.1",
    // "DNS:localhost", ...). Throws std::runtime_error on an OpenSSL failure.
    static TestCertificates make(const std::string& folder,
                                 const std::vector<std::string>& subjectAltNames = {"IP:127.0.0.1", "DNS:localhost"},
                                 const std::string& prefix = "test");
};
