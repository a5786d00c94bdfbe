/*
 * Downloads a picture through a disk cache, checks its size and decodes it, scaled down if needed.
 * fetch() returns at once; the reply's signals do the rest, and each finished request ends in one
 * `fetched`, with a null image on failure.
 */
#include "core/services/picture_fetcher.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace zivora {

namespace {

constexpr int transferTimeoutMs = 15000;

}  // namespace

PictureFetcher::PictureFetcher(QString cacheFolder, Limits limits)
    : cacheFolder_(std::move(cacheFolder)), limits_(limits) {}

// The manager belongs to the thread that creates it, so it is made at the first fetch() rather
// than in the constructor, which runs before the move to the other thread.
QNetworkAccessManager& PictureFetcher::network() {
  if (!network_) {
    network_ = new QNetworkAccessManager(this);
    auto* cache = new QNetworkDiskCache(network_);
    cache->setCacheDirectory(cacheFolder_);
    cache->setMaximumCacheSize(limits_.diskBytes);
    network_->setCache(cache);
  }
  return *network_;
}

void PictureFetcher::fetch(const QUrl& address) {
  QNetworkRequest request(address);
  // A picture already on disk is not asked for again while it is fresh.
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
  request.setTransferTimeout(transferTimeoutMs);
  QNetworkReply* reply = network().get(request);
  const qint64 limit = limits_.downloadBytes;
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply, limit](qint64 received, qint64 total) {
    // `total` is -1 when the server gives no length; the received count then catches the excess.
    // abort() also leads to `finished`, with an error set.
    if (received > limit || total > limit) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply, address, limit] {
    reply->deleteLater();
    // A body that came whole in one piece is measured here.
    const bool usable = reply->error() == QNetworkReply::NoError && reply->bytesAvailable() <= limit;
    emit fetched(address, usable ? decode(reply->readAll()) : QImage());
  });
}

QImage PictureFetcher::decode(const QByteArray& bytes) const {
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  if (size.isValid() && std::max(size.width(), size.height()) > limits_.longestSide) {
    // With a limit of 1000, a picture of 4000 by 3000 is read as 1000 by 750.
    reader.setScaledSize(size.scaled(limits_.longestSide, limits_.longestSide, Qt::KeepAspectRatio));
  }
  return reader.read();
}

}  // namespace zivora
