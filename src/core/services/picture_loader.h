// Product pictures given by web address: loaded in the background, kept in a bounded memory cache and a bounded disk
// cache.
#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThread>
#include <QUrl>
#include <optional>

namespace zivora {

class PictureFetcher;

// Used from the UI thread; the network, the disk cache and the decoding run on a thread of the
// loader's own, started on first use. Several requests for one address make one transfer.
class PictureLoader : public QObject {
  Q_OBJECT

 public:
  struct Limits {
    qint64 memoryBytes = 64LL * 1024 * 1024;
    qint64 diskBytes = 200LL * 1024 * 1024;
    qint64 downloadBytes = 16LL * 1024 * 1024;
    int longestSide = 1600;
  };

  // "pictures" in the program's cache folder.
  static QString defaultCacheFolder();

  explicit PictureLoader(QString cacheFolder, QObject* parent = nullptr);
  PictureLoader(QString cacheFolder, Limits limits, QObject* parent = nullptr);
  // Stops the thread; transfers under way are dropped.
  ~PictureLoader() override;

  // The picture, when the memory cache holds it.
  std::optional<QImage> cached(const QUrl& address) const;
  // Starts loading the picture unless it is held or already on its way; `loaded` or `failed`
  // follows.
  void load(const QUrl& address);

 signals:
  void loaded(const QUrl& address, const QImage& picture);
  void failed(const QUrl& address);

 private:
  void fetched(const QUrl& address, const QImage& picture);

  const QString cacheFolder_;
  const Limits limits_;
  QThread thread_;
  PictureFetcher* fetcher_ = nullptr;
  // Costs in KiB.
  QCache<QUrl, QImage> memory_;
  QSet<QUrl> pending_;
};

}  // namespace zivora
