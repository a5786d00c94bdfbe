/*
 * Serves small product pictures from a cache and fills it in the background. An id goes from
 * asked_ to reading_ when its batch starts, then into cache_ when the batch ends. Pictures given
 * by address are first cached as null images and recorded in awaited_, then filled in when the
 * loader answers. clear() empties all of these and raises generation_, which makes batches still
 * running harmless to the new state. ready() tells the view to ask again.
 */
#include "modules/products/controllers/product_thumbnails.h"

#include <QTimer>

#include "core/services/picture_loader.h"
#include "core/utils/picture_source.h"
#include "core/utils/run_in_background.h"
#include "modules/products/controllers/product_images.h"
#include "modules/products/repositories/product_list_repository.h"

namespace zivora::app {

namespace {

// The pictures of one product as read: decoded ones, and the addresses still to load by position.
struct ReadPictures {
  // An address still to load has a null image at its position here, so the order of the product's
  // pictures is kept.
  QList<QImage> pictures;
  QList<std::pair<int, QUrl>> addresses;
};

// Entries are inserted at the default cost of 1, so this counts products, however many pictures
// each one has.
constexpr int cachedProducts = 600;

}  // namespace

ProductThumbnails::ProductThumbnails(DatabaseService& database, PictureLoader& loader, int side, QObject* parent)
    : QObject(parent), database_(database), loader_(loader), side_(side), cache_(cachedProducts) {
  // Serves success and failure alike: a failed address arrives as a null image, which ends the
  // wait and leaves the place null.
  const auto arrived = [this](const QUrl& address, const QImage& picture) {
    // Several products may share one address, so every waiting place is taken before the address
    // is forgotten. Answers to addresses not awaited here are ignored.
    const QList<std::pair<QString, int>> places = awaited_.values(address);
    if (places.isEmpty()) return;
    awaited_.remove(address);
    for (const auto& [id, position] : places) {
      // The cache may have dropped the product while its picture was loading; the picture is then
      // left aside.
      if (QList<QImage>* held = cache_.object(id); held && position < held->size()) (*held)[position] = scaled(picture);
    }
    emit ready();
  };
  connect(&loader_, &PictureLoader::loaded, this, arrived);
  connect(&loader_, &PictureLoader::failed, this, [arrived](const QUrl& address) { arrived(address, QImage()); });
}

const QList<QImage>* ProductThumbnails::pictures(const QString& productId) {
  // The cache owns this list and may delete it at a later insert or clear, so the pointer is for
  // immediate use.
  if (const QList<QImage>* held = cache_.object(productId)) return held;
  if (!reading_.contains(productId) && !asked_.contains(productId)) {
    // Only the first id starts the timer; ids asked before it fires join the same batch, so twelve
    // new lines cost one query.
    if (asked_.isEmpty()) QTimer::singleShot(0, this, &ProductThumbnails::readAsked);
    asked_.insert(productId);
  }
  return nullptr;
}

void ProductThumbnails::clear() {
  ++generation_;
  cache_.clear();
  asked_.clear();
  reading_.clear();
  awaited_.clear();
}

void ProductThumbnails::readAsked() {
  const QStringList ids(asked_.begin(), asked_.end());
  asked_.clear();
  // clear() may have emptied the set while the timer was pending.
  if (ids.isEmpty()) return;
  reading_.unite(QSet<QString>(ids.begin(), ids.end()));
  runInBackground(
      this,
      [&database = database_, ids, side = side_] {
        QHash<QString, ReadPictures> read;
        const QHash<QString, QString> texts = ProductListRepository(database).pictures(ids);
        for (const QString& id : ids) {
          // Makes an entry even for a product without pictures. Its empty list is then cached,
          // which keeps the line from being asked again at each drawing.
          ReadPictures& product = read[id];
          const QStringList images = ProductImages::decode(texts.contains(id) ? std::optional(texts.value(id))
                                                                              : std::nullopt);
          for (const QString& text : images) {
            const PictureSource source = PictureSource::of(text);
            // The size before the append below is this picture's position: after one embedded
            // picture, an address gets position 1.
            if (source.address) product.addresses.append({static_cast<int>(product.pictures.size()), *source.address});
            const QImage picture = source.address ? QImage() : QImage::fromData(source.bytes);
            product.pictures.append(picture.isNull() ? picture
                                                     : picture.scaled(side, side, Qt::KeepAspectRatioByExpanding,
                                                                      Qt::SmoothTransformation));
          }
        }
        return read;
      },
      [this, generation = generation_](const QHash<QString, ReadPictures>& read) {
        // A batch begun before clear() must not put old pictures in the emptied cache.
        if (generation != generation_) return;
        for (auto it = read.begin(); it != read.end(); ++it) {
          reading_.remove(it.key());
          cache_.insert(it.key(), new QList<QImage>(it->pictures));
          for (const auto& [position, address] : it->addresses) {
            if (const std::optional<QImage> held = loader_.cached(address)) {
              (*cache_.object(it.key()))[position] = scaled(*held);
              continue;
            }
            // Recorded before load() is called, so that an answer finds its place however soon it
            // comes.
            awaited_.insert(address, {it.key(), position});
            loader_.load(address);
          }
        }
        emit ready();
      },
      [this, ids, generation = generation_](const QString&) {
        // Left unread: the lines keep their placeholder and are asked again when drawn anew.
        if (generation == generation_) {
          for (const QString& id : ids) reading_.remove(id);
        }
      });
}

QImage ProductThumbnails::scaled(const QImage& picture) const {
  // Expanding makes the shorter side equal side_, and the longer one may exceed it: at 80, a
  // picture of 400 by 200 becomes 160 by 80.
  return picture.isNull() ? picture
                          : picture.scaled(side_, side_, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

}  // namespace zivora::app
