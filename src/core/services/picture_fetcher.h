// Fetches pictures by web address and decodes them, on the picture loader's own thread.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

namespace zivora {

// Lives on a thread of its own: the transfer, the disk cache and the decoding never run on the UI
// thread. A download larger than its limit is abandoned, and a picture larger than its longest
// side is decoded scaled down, so that one picture cannot take much memory.
class PictureFetcher : public QObject {
  Q_OBJECT

 public:
  struct Limits {
    qint64 diskBytes;
    qint64 downloadBytes;
    int longestSide;
  };

  PictureFetcher(QString cacheFolder, Limits limits);

  // Answers with `fetched`: the picture, or a null picture when it cannot be had.
  void fetch(const QUrl& address);

 signals:
  void fetched(const QUrl& address, const QImage& picture);

 private:
  QNetworkAccessManager& network();
  QImage decode(const QByteArray& bytes) const;

  const QString cacheFolder_;
  const Limits limits_;
  // Made on first use, on the fetcher's thread.
  QNetworkAccessManager* network_ = nullptr;
};

}  // namespace zivora
