// The click-to-chat link that opens a prepared message to a customer's phone in the messaging service.
#pragma once

#include <QString>
#include <QUrl>

namespace zivora {

// The phone's digits only; a local number of ten digits starting with "0" gets the country code
// "213" in place of its "0". Any other number is kept as its digits.
QString chatNumber(const QString& phone);
// The service's address with the number as path and the message, trimmed, under the key "text".
QUrl chatLink(const QString& phone, const QString& message);

}  // namespace zivora
