#include "support/self_signed_certificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace zivora::test {

namespace {

template <auto Free>
struct Deleter {
  template <typename T>
  void operator()(T* pointer) const {
    Free(pointer);
  }
};

using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509_free>>;
using Memory = std::unique_ptr<BIO, Deleter<BIO_free>>;
using Extension = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION_free>>;

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("self-signed certificate: ") + what);
}

QByteArray pemOf(const std::function<int(BIO*)>& write) {
  const Memory memory(BIO_new(BIO_s_mem()));
  check(memory && write(memory.get()) == 1, "PEM");
  char* data = nullptr;
  const long size = BIO_get_mem_data(memory.get(), &data);
  // Copies the bytes, because `data` points into the BIO, which is freed on return.
  return QByteArray(data, static_cast<qsizetype>(size));
}

}  // namespace

SelfSignedCertificate SelfSignedCertificate::forLoopback() {
  const Key key(EVP_EC_gen("P-256"));
  check(key != nullptr, "key");
  const Certificate certificate(X509_new());
  check(certificate && X509_set_version(certificate.get(), X509_VERSION_3) == 1, "version");
  check(ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1) == 1, "serial");
  // Starts a minute in the past, so that a slightly slow clock does not find the certificate not
  // yet valid.
  check(X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60) != nullptr, "start");
  check(X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600) != nullptr, "end");
  // Points into the certificate, which keeps ownership, so it is not freed here.
  X509_NAME* name = X509_get_subject_name(certificate.get());
  check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0) == 1,
        "name");
  check(X509_set_issuer_name(certificate.get(), name) == 1, "issuer");
  check(X509_set_pubkey(certificate.get(), key.get()) == 1, "public key");
  // Clients match an IP address against this extension, not just the common name.
  const Extension alternative(X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1"));
  check(alternative && X509_add_ext(certificate.get(), alternative.get(), -1) == 1, "address");
  // Comes last because the signature covers the fields set above. Success returns the signature's
  // size, hence the test for more than 0.
  check(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "signature");

  SelfSignedCertificate made;
  made.certificate = QSslCertificate(pemOf([&](BIO* out) { return PEM_write_bio_X509(out, certificate.get()); }));
  made.key = QSslKey(pemOf([&](BIO* out) {
                       // No cipher is given, so the key is written unencrypted and QSslKey needs
                       // no passphrase.
                       return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
                     }),
                     QSsl::Ec);
  // Qt reports unreadable PEM through a null object, not an exception.
  check(!made.certificate.isNull() && !made.key.isNull(), "reading back");
  return made;
}

QSslConfiguration SelfSignedCertificate::serverConfiguration() const {
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.setLocalCertificate(certificate);
  configuration.setPrivateKey(key);
  return configuration;
}

}  // namespace zivora::test
