/*
 * Builds a throwaway certificate chain in memory and writes the parts that a TLS server and its
 * client need as PEM files. make() creates two keys, a self-signed CA and a server certificate
 * issued by it. Each certificate goes through the same order: fields and public key, issuer name,
 * extensions, signature. The signature has to come last because it covers all the rest.
 */
#include "support/https/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// These deleters let check() throw at any point without leaking the keys and certificates made so
// far.
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* x) const { X509_free(x); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("TestCertificates: ") + what + " failed");
}

void addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The key identifier extensions are computed from these two certificates: "hash" from the
    // subject's public key, "keyid" from the issuer's own identifier. Both must already be set
    // when this is called.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    check(ext != nullptr, "X509V3_EXT_conf_nid");
    X509_add_ext(cert, ext, -1);
    // X509_add_ext stores a copy, so the original is freed here.
    X509_EXTENSION_free(ext);
}

Cert newCertificate(EVP_PKEY* key, const char* commonName, long serial) {
    Cert cert(X509_new());
    check(cert != nullptr, "X509_new");
    // The field counts from zero, so 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Both offsets are in seconds from now, so the validity spans 25 hours in all.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
    check(X509_set_pubkey(cert.get(), key) == 1, "X509_set_pubkey");
    // Points into the certificate, so adding the entry changes it directly and there is nothing to
    // free.
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    return cert;
}

// Writes the certificate when there is one, else the key, unencrypted. The file is closed before a
// failed write throws.
void writePem(const std::string& path, X509* cert, EVP_PKEY* key) {
    FILE* f = std::fopen(path.c_str(), "w");
    check(f != nullptr, "fopen");
    const bool ok = cert ? PEM_write_X509(f, cert) == 1
                         : PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(f);
    check(ok, "PEM_write");
}

}  // namespace

TestCertificates TestCertificates::make(const std::string& folder, const std::vector<std::string>& subjectAltNames,
                                        const std::string& prefix) {
    // Keeps counting across calls, so certificates made in one process differ in serial even under
    // the same CA name: the first call uses 1001 and 1002.
    static long serial = 1000;
    Key caKey(EVP_EC_gen("P-256"));
    Key serverKey(EVP_EC_gen("P-256"));
    check(caKey && serverKey, "EVP_EC_gen");

    const std::string caName = prefix + " test CA";
    Cert ca = newCertificate(caKey.get(), caName.c_str(), ++serial);
    X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
    addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    check(X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0, "X509_sign (CA)");

    Cert server = newCertificate(serverKey.get(), "localhost", ++serial);
    X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get()));
    addExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature");
    addExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    addExtension(server.get(), ca.get(), NID_subject_key_identifier, "hash");
    addExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
    std::string names;
    for (const auto& n : subjectAltNames) names += (names.empty() ? "" : ",") + n;
    if (!names.empty()) addExtension(server.get(), ca.get(), NID_subject_alt_name, names);
    check(X509_sign(server.get(), caKey.get(), EVP_sha256()) > 0, "X509_sign (server)");

    TestCertificates out;
    // The folder must already exist. The CA's key is not written, so nothing more can be signed
    // with it after the return.
    out.caFile = folder + "/" + prefix + "-ca.pem";
    out.certFile = folder + "/" + prefix + "-server.pem";
    out.keyFile = folder + "/" + prefix + "-server-key.pem";
    writePem(out.caFile, ca.get(), nullptr);
    writePem(out.certFile, server.get(), nullptr);
    writePem(out.keyFile, nullptr, serverKey.get());
    return out;
}
