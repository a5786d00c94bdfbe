// The French and Arabic text tables of the interface, and the lookup of a text by key.
#pragma once

#include <QHash>
#include <QString>

namespace zivora {

class LocalStore;

// The current language is the one stored under `locale` (see savedLanguage), read at every
// lookup, so the tables follow a change of language at once.
class TranslationService {
 public:
  using Table = QHash<QString, QString>;

  static inline const QString french = QStringLiteral("fr");
  static inline const QString arabic = QStringLiteral("ar");

  explicit TranslationService(const LocalStore& store);

  // The two constant tables, keyed "fr" and "ar".
  static const QHash<QString, Table>& keys();

  // The text of the language's table, else of the French table, else the key itself.
  static QString lookup(const QString& language, const QString& key);

  QString language() const;
  QString text(const QString& key) const;

 private:
  const LocalStore& store_;
};

}  // namespace zivora
