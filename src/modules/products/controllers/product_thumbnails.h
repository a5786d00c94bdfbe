// The small pictures of the product list, read and decoded only for the lines the view draws, and kept in a bounded
// cache.
#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QUrl>

namespace zivora {

class DatabaseService;
class PictureLoader;

namespace app {

// The view asks for the pictures of a product as it draws its line; the first ask reads the
// picture texts of every line asked in the same turn of the event loop, in the background, and
// `ready` follows. A picture given by web address comes through the picture loader.
class ProductThumbnails : public QObject {
  Q_OBJECT

 public:
  // `side` is the longest side, in pixels, the pictures are kept at.
  ProductThumbnails(DatabaseService& database, PictureLoader& loader, int side, QObject* parent = nullptr);

  // The product's pictures, a null image for one that cannot be drawn; null while they are read.
  const QList<QImage>* pictures(const QString& productId);
  // Forgets every picture: the catalogue was read again.
  void clear();

 signals:
  void ready();

 private:
  void readAsked();
  QImage scaled(const QImage& picture) const;

  DatabaseService& database_;
  PictureLoader& loader_;
  int side_;
  QCache<QString, QList<QImage>> cache_;
  QSet<QString> asked_;
  QSet<QString> reading_;
  // The pictures awaited from the loader: where each goes.
  QMultiHash<QUrl, std::pair<QString, int>> awaited_;
  quint64 generation_ = 0;
};

}  // namespace app
}  // namespace zivora
