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
  if (!file.open(QIODevice::ReadOnly)) {
    keepUnreadableFile(file.errorString());
    return;
  }
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  file.close();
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
    if (content_.value(key) == value) {
      return;
    }
    QJsonObject next = content_;
    next.insert(key, value);
    write(next);
    content_ = std::move(next);
  }
  emit changed(key);
}

void LocalStore::remove(const QString& key) { setValue(key, QJsonValue(QJsonValue::Undefined)); }

void LocalStore::write(const QJsonObject& content) const {
  const auto fail = [this](const QString& why) {
    throw std::runtime_error(
        QStringLiteral("The local store %1 could not be written: %2").arg(filePath(), why).toStdString());
  };
  if (!QDir().mkpath(folder_)) {
    fail(QStringLiteral("its folder cannot be created"));
  }
  QSaveFile file(filePath());
  if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(content).toJson()) < 0 || !file.commit()) {
    fail(file.errorString());
  }
}

}  // namespace zivora
