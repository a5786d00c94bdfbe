// The till's own key-value store: one JSON object file that survives restarts, with change signals.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QMutex>
#include <QObject>
#include <QString>
#include <optional>

namespace zivora {

// Loaded once when constructed; every change is written at once and atomically, so the file on
// disk always holds a whole object. Safe to use from any thread.
class LocalStore : public QObject {
  Q_OBJECT

 public:
  static inline const QString fileName = QStringLiteral("local_store.json");

  // An unreadable file does not stop the till: the store starts empty. A file whose content is
  // not a store is kept beside it under another name; a file that cannot be read at all (no
  // permission) is reported and left in place, and every write then fails rather than replace it.
  explicit LocalStore(QString folder, QObject* parent = nullptr);

  const QString& folder() const { return folder_; }
  QString filePath() const;

  // QJsonValue::Undefined when the key is absent.
  QJsonValue value(const QString& key) const;

  // Both write the file before they return and throw std::runtime_error when it cannot be
  // written; the store then keeps its previous content. Setting an Undefined value removes the key.
  void setValue(const QString& key, const QJsonValue& value);
  void remove(const QString& key);

 signals:
  // Emitted on the writing thread after a key's value has changed and been written.
  void changed(const QString& key);

 private:
  void load();
  void keepUnreadableFile(const QString& reason);
  void write(const QJsonObject& content) const;

  const QString folder_;
  std::optional<QString> unreadable_;  // why the file could not be read, when it could not
  mutable QMutex mutex_;
  QJsonObject content_;
};

}  // namespace zivora
