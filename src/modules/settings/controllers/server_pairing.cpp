/*
 * Collects the addresses of this PC's network interfaces, filters them and joins them into one
 * line of display text, and gives a password's connection code once it has been read back.
 */
#include "modules/settings/controllers/server_pairing.h"

#include <QNetworkInterface>

#include "core/database/db_config.h"

namespace zivora::app {

QStringList ServerPairing::usableAddresses(const QList<QHostAddress>& addresses) {
  QStringList usable;
  for (const QHostAddress& address : addresses) {
    if (address.isNull() || address.isLoopback() || address.isLinkLocal()) continue;
    usable << address.toString();
  }
  return usable;
}

QStringList ServerPairing::localAddresses() {
  QList<QHostAddress> addresses;
  for (const QNetworkInterface& network : QNetworkInterface::allInterfaces()) {
    // An interface flagged as loopback is skipped whole; usableAddresses then filters the
    // addresses of the others.
    if (network.flags().testFlag(QNetworkInterface::IsLoopBack)) continue;
    for (const QNetworkAddressEntry& entry : network.addressEntries()) addresses << entry.ip();
  }
  return usableAddresses(addresses);
}

QString ServerPairing::addressLine(const QStringList& addresses) {
  return addresses.isEmpty() ? noAddress : addresses.join(QStringLiteral("  ou  "));
}

std::optional<QString> ServerPairing::codeFor(const QString& password) {
  const QString code = DbConfig::connectionCode(password);
  // An empty code gives none even if it would compare equal to the password.
  if (code.isEmpty() || DbConfig::normalizeSecret(code) != password) return std::nullopt;
  return code;
}

}  // namespace zivora::app
