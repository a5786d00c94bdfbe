/*
 * Keeps a JSON object in memory and mirrors each change to a file. The constructor loads the file
 * and sorts failures in two: unreadable files block later writes, while files with the wrong
 * content are renamed out of the way. After that, value() and setValue() share `content_` under
 * the mutex, and remove() is a setValue() with Undefined.
 */
#include "core/services/local_store.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QSaveFile>
#include <stdexcept>

namespace zivora {

LocalStore::LocalStore(QString folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) { load(); }

QString LocalStore::filePath() const { return QDir(folder_).filePath(fileName); }

void LocalStore::load() {
  QFile file(filePath());
  if (!file.exists()) {
    return;
  }
  // A file the program may not read (or that the system fails to read) may hold a sound store: it
  // is reported and left where it is, and nothing is written over it.
  const auto refuse = [&](const QString& reason) {
    // Set only during construction, so write() refuses for as long as this object lives, even if
    // the file becomes readable meanwhile.
    unreadable_ = reason;
    qWarning().noquote() << QStringLiteral("[DB] Local store %1 cannot be read (%2); left in place, starting empty.")
                                .arg(filePath(), reason);
  };
  if (!file.open(QIODevice::ReadOnly)) {
    refuse(file.errorString());
    return;
  }
  const QByteArray bytes = file.readAll();
  // readAll() returns whatever it got, without a sign of failure; unchecked, a half-read file
  // would be taken for broken JSON and renamed.
  if (file.error() != QFileDevice::NoError) {
    refuse(file.errorString());
    return;
  }
  // Closed before a possible rename, which Windows refuses for an open file.
  file.close();
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError) {
    keepUnreadableFile(error.errorString());
  } else if (!document.isObject()) {
    keepUnreadableFile(QStringLiteral("not a JSON object"));
  } else {
    content_ = document.object();
  }
}

void LocalStore::keepUnreadableFile(const QString& reason) {
  const QString keptPath = QDir(folder_).filePath(
      QStringLiteral("local_store.unreadable-%1.json")
          .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"))));
  const QString outcome = QFile::rename(filePath(), keptPath) ? QStringLiteral("kept as ") + keptPath
                                                              : QStringLiteral("could not be kept aside");
  qWarning().noquote() << QStringLiteral("[DB] Local store %1 is unreadable (%2), %3; starting empty.")
                              .arg(filePath(), reason, outcome);
}

QJsonValue LocalStore::value(const QString& key) const {
  const QMutexLocker lock(&mutex_);
  return content_.value(key);
}

void LocalStore::setValue(const QString& key, const QJsonValue& value) {
  {
    const QMutexLocker lock(&mutex_);
    // An equal value causes neither a write nor a signal. Removing an absent key ends here too, as
    // Undefined equals Undefined.
    if (content_.value(key) == value) {
      return;
    }
    // The change goes into a copy that is written first: if write() throws, `content_` still
    // matches the file.
    QJsonObject next = content_;
    next.insert(key, value);
    write(next);
    content_ = std::move(next);
  }
  // Emitted after the lock is released, because the mutex is not recursive and a directly
  // connected slot that calls value() would otherwise deadlock.
  emit changed(key);
}

void LocalStore::remove(const QString& key) { setValue(key, QJsonValue(QJsonValue::Undefined)); }

void LocalStore::write(const QJsonObject& content) const {
  const auto fail = [this](const QString& why) {
    throw std::runtime_error(
        QStringLiteral("The local store %1 could not be written: %2").arg(filePath(), why).toStdString());
  };
  if (unreadable_) {
    fail(QStringLiteral("the file could not be read (%1) and is left as it is").arg(*unreadable_));
  }
  if (!QDir().mkpath(folder_)) {
    fail(QStringLiteral("its folder cannot be created"));
  }
  QSaveFile file(filePath());
  // The bytes go to a temporary file that replaces the real one only in commit(), so a failure at
  // any of the three steps leaves the old file intact.
  if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(content).toJson()) < 0 || !file.commit()) {
    fail(file.errorString());
  }
}

}  // namespace zivora
