// A certificate and key for 127.0.0.1, signed by themselves and trusted by nobody, made when asked.
#pragma once

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

namespace zivora::test {

struct SelfSignedCertificate {
  QSslCertificate certificate;
  QSslKey key;

  // An EC P-256 key and a certificate naming 127.0.0.1 (common name and address), valid for a day.
  static SelfSignedCertificate forLoopback();
  // A server configuration that presents it.
  QSslConfiguration serverConfiguration() const;
};

}  // namespace zivora::test
