/*
 * Supplies product variants and thumbnails without holding up the screen. A card's request joins a
 * batch, the batch is read and decoded in the background, and take() sorts the outcome into the
 * cache, the products without a picture and the failures. A picture given by web address goes on
 * to the picture loader, whose signals finish it. The background work gets only copied ids and the
 * database; the sets, the batch and the generation number stay with the UI thread. After forget(),
 * a background result that was under way is dropped because its generation number no longer
 * matches.
 */
#include "modules/pos/controllers/till_catalogue.h"

#include <QDebug>
#include <QTimer>
#include <utility>

#include "core/database/database_service.h"
#include "core/services/picture_loader.h"
#include "core/utils/clipped_text.h"
#include "core/utils/picture_source.h"
#include "core/utils/run_in_background.h"
#include "modules/pos/controllers/product_picture.h"
#include "modules/pos/repositories/pos_repository.h"

namespace zivora::app {

namespace {

void logFailed(const QString& what, const QString& failure) {
  qWarning().noquote() << QStringLiteral("[POS] %1 failed: %2").arg(what, clippedText(failure));
}

// A null picture comes back null, which fetch() relies on to tell undecodable bytes. Small
// pictures are not enlarged; a 480 × 120 one becomes 240 × 60.
QImage scaled(const QImage& picture) {
  if (picture.isNull()) return picture;
  if (picture.width() <= TillCatalogue::thumbnailSide && picture.height() <= TillCatalogue::thumbnailSide) return picture;
  return picture.scaled(TillCatalogue::thumbnailSide, TillCatalogue::thumbnailSide, Qt::KeepAspectRatio,
                        Qt::SmoothTransformation);
}

}  // namespace

// What one fetch found for the products it asked for.
struct TillCatalogue::Fetched {
  QStringList asked;
  QHash<QString, QImage> pictures;
  QHash<QString, QUrl> addresses;
  QStringList failed;
};

TillCatalogue::TillCatalogue(DatabaseService& database, PictureLoader* loader, QObject* parent)
    : QObject(parent), database_(database), loader_(loader) {
  // Costs in KiB: about 32 MiB of thumbnails.
  thumbnails_.setMaxCost(32 * 1024);
  if (loader_) {
    connect(loader_, &PictureLoader::loaded, this, [this](const QUrl& address, const QImage& picture) {
      // Taking the entry out serves all the products that share the address at once. An address
      // not awaited here, or dropped by forget(), gives no ids and so no signal.
      const QStringList ids = awaited_.take(address);
      for (const QString& id : ids) keep(id, scaled(picture));
      if (!ids.isEmpty()) emit thumbnailsChanged();
    });
    connect(loader_, &PictureLoader::failed, this, [this](const QUrl& address) {
      const QStringList ids = awaited_.take(address);
      for (const QString& id : ids) failed_.insert(id);
      if (!ids.isEmpty()) emit thumbnailsChanged();
    });
  }
}

void TillCatalogue::variantsOf(const Product& product, QObject* receiver,
                               std::function<void(std::vector<Product>)> done) {
  // Captures the database and a copy of the id rather than this catalogue, so the read needs only
  // the database to outlive it.
  runInBackground(
      receiver, [&database = database_, id = product.id] { return database.getProductVariants(id); },
      [done](std::vector<Product> variants) { done(std::move(variants)); },
      [done](const QString& failure) {
        logFailed(QStringLiteral("Reading the variants"), failure);
        done({});
      });
}

TillCatalogue::Thumbnail TillCatalogue::thumbnail(const QString& productId) {
  // The image is handed out by value, since the cache may delete its own object at a later insert.
  if (const QImage* kept = thumbnails_.object(productId)) return {Picture::Shown, *kept};
  if (none_.contains(productId)) return {Picture::None, {}};
  if (failed_.contains(productId)) return {Picture::Failed, {}};
  // A card drawn again while its picture is under way must not queue it twice. Only the first id
  // of a batch sets the timer: three cards drawn in one turn give one fetch of three ids.
  if (!asked_.contains(productId)) {
    asked_.insert(productId);
    if (batch_.isEmpty()) QTimer::singleShot(0, this, &TillCatalogue::fetch);
    batch_ << productId;
  }
  return {Picture::Loading, {}};
}

void TillCatalogue::forget() {
  // A read started at generation 4 finds 5 when it returns and is ignored, so old pictures cannot
  // enter the emptied cache.
  ++generation_;
  thumbnails_.clear();
  none_.clear();
  failed_.clear();
  asked_.clear();
  batch_.clear();
  awaited_.clear();
}

void TillCatalogue::fetch() {
  // Happens when forget() emptied the batch after the timer was set.
  if (batch_.isEmpty()) return;
  const QStringList ids = std::exchange(batch_, {});
  const quint64 generation = generation_;
  runInBackground(
      this,
      [&database = database_, ids] {
        Fetched fetched;
        fetched.asked = ids;
        const QHash<QString, QString> texts = PosRepository(database).pictureTexts(ids);
        for (auto it = texts.begin(); it != texts.end(); ++it) {
          const std::optional<QString> picture = ProductPicture::of(it.value());
          // The id is left out of all three results, which take() reads as a product without a
          // picture.
          if (!picture) continue;
          const PictureSource source = PictureSource::of(*picture);
          if (source.address) {
            fetched.addresses.insert(it.key(), *source.address);
            continue;
          }
          const QImage image = scaled(QImage::fromData(source.bytes));
          if (image.isNull()) {
            fetched.failed << it.key();
          } else {
            fetched.pictures.insert(it.key(), image);
          }
        }
        return fetched;
      },
      [this, generation](Fetched fetched) { take(std::move(fetched), generation); },
      [this, ids, generation](const QString& failure) {
        logFailed(QStringLiteral("Reading the pictures"), failure);
        // Since forget(), the same ids may have been asked for again, and this old failure must
        // not unmark them.
        if (generation != generation_) return;
        // Asked again the next time a card shows them.
        for (const QString& id : ids) asked_.remove(id);
      });
}

void TillCatalogue::take(Fetched fetched, quint64 generation) {
  if (generation != generation_) return;
  for (const QString& id : fetched.asked) {
    if (fetched.pictures.contains(id)) {
      keep(id, fetched.pictures.value(id));
    } else if (fetched.addresses.contains(id)) {
      const QUrl address = fetched.addresses.value(id);
      if (!loader_) {
        failed_.insert(id);
      } else if (const std::optional<QImage> held = loader_->cached(address)) {
        keep(id, scaled(*held));
      } else {
        // Noted before the load starts, so that the loader's answer finds the id however soon it
        // comes.
        awaited_[address] << id;
        loader_->load(address);
      }
    } else if (fetched.failed.contains(id)) {
      failed_.insert(id);
    } else {
      none_.insert(id);
    }
  }
  emit thumbnailsChanged();
}

void TillCatalogue::keep(const QString& productId, const QImage& picture) {
  // Unmarked so that a thumbnail the cache later evicts can be fetched again; left marked, its
  // card would stay at Loading.
  asked_.remove(productId);
  // The cache owns the new image. At 4 bytes a pixel, 240 × 240 costs 225 KiB, so about 145 of
  // them fit; a picture under 1 KiB still counts as 1.
  thumbnails_.insert(productId, new QImage(picture), std::max<qsizetype>(1, picture.sizeInBytes() / 1024));
}

}  // namespace zivora::app
