/*
 * Serves pictures from memory and has missing ones fetched on a second thread. load() notes the
 * address in `pending_` and queues the work to the fetcher; the answer comes back to fetched(),
 * which clears the note, fills the memory cache and signals the result.
 */
#include "core/services/picture_loader.h"

#include <QDir>
#include <QStandardPaths>

#include "core/services/picture_fetcher.h"

namespace zivora {

namespace {

// Counted in KiB, the unit of the cache's limit, and at least 1 so that tiny pictures still count.
qsizetype costOf(const QImage& picture) { return std::max<qsizetype>(1, picture.sizeInBytes() / 1024); }

}  // namespace

QString PictureLoader::defaultCacheFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("pictures"));
}

PictureLoader::PictureLoader(QString cacheFolder, QObject* parent)
    : PictureLoader(std::move(cacheFolder), Limits(), parent) {}

PictureLoader::PictureLoader(QString cacheFolder, Limits limits, QObject* parent)
    : QObject(parent), cacheFolder_(std::move(cacheFolder)), limits_(limits), memory_(limits.memoryBytes / 1024) {}

// The wait is needed because destroying a running QThread aborts the program. The fetcher is
// deleted as the thread finishes.
PictureLoader::~PictureLoader() {
  thread_.quit();
  thread_.wait();
}

std::optional<QImage> PictureLoader::cached(const QUrl& address) const {
  if (const QImage* picture = memory_.object(address)) return *picture;
  return std::nullopt;
}

void PictureLoader::load(const QUrl& address) {
  if (memory_.contains(address) || pending_.contains(address)) return;
  if (!fetcher_) {
    fetcher_ = new PictureFetcher(cacheFolder_, {limits_.diskBytes, limits_.downloadBytes, limits_.longestSide});
    // Only an object without a parent can change threads, so the fetcher is made without one.
    fetcher_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, fetcher_, &QObject::deleteLater);
    connect(fetcher_, &PictureFetcher::fetched, this, &PictureLoader::fetched);
    thread_.start();
  }
  pending_.insert(address);
  QMetaObject::invokeMethod(fetcher_, [fetcher = fetcher_, address] { fetcher->fetch(address); }, Qt::QueuedConnection);
}

void PictureLoader::fetched(const QUrl& address, const QImage& picture) {
  pending_.remove(address);
  if (picture.isNull()) {
    emit failed(address);
    return;
  }
  // The cache owns the copy and may delete it at once if it costs more than the whole limit, so
  // the signal below passes `picture` instead.
  memory_.insert(address, new QImage(picture), costOf(picture));
  emit loaded(address, picture);
}

}  // namespace zivora
