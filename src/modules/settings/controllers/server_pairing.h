// What the pairing card tells another till about this PC's database server: where to reach it and the code to type.
#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zivora::app {

class ServerPairing {
 public:
  static inline const QString mask = QStringLiteral("•••••-•••••-•••••-•••••");
  static inline const QString noAddress = QStringLiteral("Introuvable");

  // The text form of each address another PC can reach, in order: loopback and link-local
  // addresses (169.254.0.0/16, fe80::/10) left out.
  static QStringList usableAddresses(const QList<QHostAddress>& addresses);
  // This PC's usable addresses, interface after interface as the system lists them.
  static QStringList localAddresses();
  // The addresses joined with "  ou  ", or "Introuvable" for none.
  static QString addressLine(const QStringList& addresses);
  // The connection code of the server's password, only when the set-up page of another till turns
  // that code back into the same password; none otherwise (the password must then be typed as is).
  static std::optional<QString> codeFor(const QString& password);
};

}  // namespace zivora::app
