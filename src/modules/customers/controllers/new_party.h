// The ids and optional texts of rows the customer and supplier screens create or edit.
#pragma once

#include <QString>
#include <QUuid>
#include <optional>

namespace zivora::app {

class NewParty {
 public:
  // A new version-4 UUID without braces.
  static QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }
  // The trimmed text, none when it is blank.
  static std::optional<QString> unlessBlank(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
  }
  // Sets in the partial row the contact columns whose typed text differs from the stored row:
  // name and phone trimmed, email and address by unlessBlank(). The others stay absent, so that
  // another till's change of them is kept.
  template <typename Companion, typename Row>
  static void setChangedContact(Companion& row, const Row& stored, const QString& name, const QString& phone,
                                const QString& email, const QString& address) {
    if (name.trimmed() != stored.name) row.name = name.trimmed();
    if (phone.trimmed() != stored.phone) row.phone = phone.trimmed();
    if (unlessBlank(email) != stored.email) row.email = unlessBlank(email);
    if (unlessBlank(address) != stored.address) row.address = unlessBlank(address);
  }
};

}  // namespace zivora::app
