// What the till's screens read of the catalogue beside the controller's product list: a product's variants, and product thumbnails fetched only for the cards on screen.
#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <vector>

#include "core/database/schema/tables/products_table.h"

namespace zivora {

class DatabaseService;
class PictureLoader;

namespace app {

// UI thread. The product list carries no pictures: a thumbnail asked for is fetched with the
// others asked for in the same turn of the event loop, decoded and scaled off the UI thread, and
// kept in a bounded cache; web addresses go through the picture loader and its caches.
class TillCatalogue : public QObject {
  Q_OBJECT

 public:
  enum class Picture { None, Loading, Shown, Failed };
  struct Thumbnail {
    Picture state = Picture::Loading;
    QImage image{};
  };
  // The longest side of a kept thumbnail, in pixels.
  static constexpr int thumbnailSide = 240;

  // Without `loader`, pictures given by address fail.
  TillCatalogue(DatabaseService& database, PictureLoader* loader, QObject* parent = nullptr);

  // The product's variants, read off the UI thread; `done` does not run once `receiver` is gone.
  // A failure is logged and gives none.
  void variantsOf(const Product& product, QObject* receiver, std::function<void(std::vector<Product>)> done);

  // What the product's card shows now; a thumbnail not yet known is asked for.
  Thumbnail thumbnail(const QString& productId);
  // The product list was read anew: pictures may have changed.
  void forget();

 signals:
  // Thumbnails arrived: the cards on screen draw again.
  void thumbnailsChanged();

 private:
  struct Fetched;
  void fetch();
  void take(Fetched fetched, quint64 generation);
  void keep(const QString& productId, const QImage& picture);

  DatabaseService& database_;
  PictureLoader* loader_;
  QCache<QString, QImage> thumbnails_;
  QSet<QString> none_;
  QSet<QString> failed_;
  QSet<QString> asked_;
  QStringList batch_;
  QHash<QUrl, QStringList> awaited_;
  quint64 generation_ = 0;
};

}  // namespace app
}  // namespace zivora
