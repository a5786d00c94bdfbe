/*
 * Finds the till's products that the online shop lacks and sends them there. prepare() starts one
 * reading that its callers share: the shop's product ids, then its categories, then a plan
 * composed in the background. push() saves the category choices, places the subcategories, then
 * sends products one by one, each step started by the answer to the one before. A failure before
 * the first product ends the push, while a product's own failure only goes into the report. The
 * state of a run sits in a shared struct that the pending callbacks keep alive. When a push
 * overlaps a reading, its end starts that reading over.
 */
#include "modules/platform/controllers/catalogue_link_service.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPromise>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "core/database/database_service.h"
#include "core/sync/api_service.h"
#include "core/utils/background_failure.h"
#include "core/utils/run_in_background.h"
#include "core/utils/shown_error.h"
#include "platform_client/when_finished.h"
#include "platform_client/zivora_api_exception.h"
#include "platform_client/zivora_client.h"

namespace zivora::app {

namespace {

using CategoryMap = QMap<QString, QString>;

// A photo copied under its upload name, kept until its upload is over.
struct StagedImage {
  // QTemporaryDir deletes its folder with the last copy of this pointer, so the upload callback in
  // sendImage() captures the staged image without reading it.
  std::shared_ptr<QTemporaryDir> folder;
  QString path;
};

// One pass over the shop's list, its categories and the till's products; its requests end with `receiver`.
struct PrepareRun {
  QObject* receiver;
  ApiService& api;
  DatabaseService& database;
  QPromise<CataloguePlan> promise{};
  // Filled on the thread that reads the pages and read only after their future has finished, so it
  // needs no lock.
  QSet<QString> online{};
  std::vector<Category> categories{};
};

// The state of one push. `mapping` gives the chosen platform category for a till category name,
// and a product whose name is missing there fails. `subcategoryOf` is filled by placeChoice(); a
// name missing there only leaves the subcategory out of the request.
struct PushRun {
  QObject* receiver;
  ApiService& api;
  DatabaseService& database;
  // A copy of its own, so the indexes handed from step to step stay valid whatever the caller does
  // with its plan.
  CataloguePlan plan;
  CatalogueLinkService::Progress onProgress;
  QPromise<PushReport> promise{};
  PushReport report{};
  CategoryMap mapping{};
  std::vector<StoreSubcategory> shopSubcategories{};
  QHash<QString, QString> subcategoryOf{};
};

template <typename T>
void failWith(QPromise<T>& promise, std::exception_ptr failure) {
  // The exception has to be stored before finish(), which is what wakes those waiting on the
  // future.
  promise.setException(std::move(failure));
  promise.finish();
}

// A failure as the report shows it: a platform refusal by its first field error, else its message.
QString failureText(const BackgroundFailure& failure) {
  if (const std::optional<ZivoraApiException> refused = failure.as<ZivoraApiException>()) {
    for (const QStringList& messages : refused->errors()) {
      if (!messages.isEmpty()) return messages.first();
    }
    return refused->message();
  }
  return failure.screenText();
}

// The remembered choices; anything unreadable gives none.
CategoryMap savedMap(DatabaseService& database) {
  CategoryMap map;
  std::optional<QString> stored;
  try {
    stored = database.getSetting(CatalogueLinkService::mapKey);
  } catch (const std::exception&) {
    // A failed read costs only the remembered choices: planOf() then falls back on suggest() for
    // each name.
    return map;
  }
  if (!stored) return map;
  // Text that is not JSON gives a null document, whose object() is empty, so the loop below does
  // nothing.
  const QJsonObject object = QJsonDocument::fromJson(stored->toUtf8()).object();
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (it.value().isString()) map.insert(it.key(), it.value().toString());
  }
  return map;
}

// The key that ties products to choices in planOf(), createProduct() and sendProduct(), so all
// three must use it. Trimming makes "Robes " and "Robes" one choice; a product without a category
// gets the empty name.
QString categoryName(const Product& product) { return product.category.value_or(QString()).trimmed(); }

CataloguePlan planOf(std::vector<Product> local, const QSet<QString>& online, std::vector<Category> categories,
                     const CategoryMap& remembered) {
  CataloguePlan plan;
  plan.categories = std::move(categories);
  // Counted before the loop moves products out, and so includes those already online.
  plan.tillProducts = int(local.size());
  for (Product& product : local) {
    if (!online.contains(product.id)) plan.products.push_back(std::move(product));
  }
  // Holds positions and not pointers, because plan.choices may reallocate as it grows.
  QHash<QString, std::size_t> placeOf;
  for (const Product& product : plan.products) {
    const QString name = categoryName(product);
    auto at = placeOf.constFind(name);
    if (at == placeOf.cend()) {
      // size() is taken before the push_back, so it is the index the new choice is about to get.
      at = placeOf.insert(name, plan.choices.size());
      plan.choices.push_back({.name = name, .count = 0, .categoryId = std::nullopt});
    }
    ++plan.choices[*at].count;
  }
  for (CategoryChoice& choice : plan.choices) {
    const auto known = remembered.constFind(choice.name);
    // A remembered choice wins over a suggestion.
    choice.categoryId = known != remembered.cend() ? std::optional(*known)
                                                   : CatalogueLinkService::suggest(choice.name, plan.categories);
  }
  // Stable, so equal counts keep the order in which their names were first met: counts of 5, 2 and
  // 5 give the first, the third, then the second.
  std::stable_sort(plan.choices.begin(), plan.choices.end(),
                   [](const CategoryChoice& a, const CategoryChoice& b) { return a.count > b.count; });
  return plan;
}

void composePlan(const std::shared_ptr<PrepareRun>& run) {
  // The background work gets copies of the ids and categories and a reference to the database
  // service, and does not touch the run itself.
  runInBackground(
      run->receiver,
      [&database = run->database, online = run->online, categories = run->categories] {
        return planOf(database.getProducts(), online, categories, savedMap(database));
      },
      [run](const CataloguePlan& plan) {
        run->promise.addResult(plan);
        run->promise.finish();
      },
      [run](const QString& failure) {
        failWith(run->promise, std::make_exception_ptr(ShownError(failure)));
      });
}

void readCategories(const std::shared_ptr<PrepareRun>& run) {
  whenFinished(run->receiver, run->api.client(run->receiver)->categories(), [run](QFuture<std::vector<Category>> answer) {
    try {
      for (Category& category : answer.result()) {
        // A category without an id could not be named in a product's request, so it is not
        // offered.
        if (!category.id.isEmpty()) run->categories.push_back(std::move(category));
      }
    } catch (...) {
      failWith(run->promise, std::current_exception());
      return;
    }
    composePlan(run);
  });
}

// Keeps only the ids of the shop's products, page after page, on the thread where each page was read.
void readShop(const std::shared_ptr<PrepareRun>& run) {
  QFuture<void> pages = run->api.readCatalogue(
      [run](std::vector<StoreProduct>& page) {
        for (const StoreProduct& product : page) run->online.insert(product.id);
      },
      run->receiver);
  whenFinished(run->receiver, pages, [run](QFuture<void> answer) {
    try {
      // The future has already finished; the call is there to rethrow a failure met while reading
      // the pages.
      answer.waitForFinished();
    } catch (...) {
      failWith(run->promise, std::current_exception());
      return;
    }
    readCategories(run);
  });
}

// Checks that the file is a photo of an accepted format and size, and copies it under its upload
// name, so that exactly the checked bytes leave. None when no such file exists.
std::optional<StagedImage> stageImage(const QString& path, const QString& productId) {
  const QFileInfo info(path);
  if (!info.isFile()) return std::nullopt;
  const auto tooLarge = [] {
    return ShownError(QStringLiteral("Photo non envoyée : plus de %1 Mo")
                          .arg(CatalogueLinkService::imageLimitBytes / (1024 * 1024)));
  };
  // Refuses a heavy file by its size, before any of it is read into memory.
  if (info.size() > CatalogueLinkService::imageLimitBytes) throw tooLarge();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw ShownError("Photo non lue : " + file.errorString());
  }
  // One byte more than the limit is asked for, so a file that grew after the size check is still
  // caught, while one of exactly the limit passes.
  const QByteArray bytes = file.read(CatalogueLinkService::imageLimitBytes + 1);
  if (bytes.size() > CatalogueLinkService::imageLimitBytes) throw tooLarge();
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  static const QHash<QByteArray, QString> extensions{
      {"jpeg", QStringLiteral("jpg")}, {"png", QStringLiteral("png")}, {"gif", QStringLiteral("gif")},
      {"webp", QStringLiteral("webp")}};
  // The format comes from the content and not from the file's suffix. A format outside the table
  // gives an empty extension, which the next test refuses.
  const QString extension = extensions.value(QImageReader::imageFormat(&buffer));
  if (extension.isEmpty()) {
    throw ShownError(QStringLiteral("Photo non envoyée : le fichier n’est pas une image JPEG, PNG, GIF ou WebP"));
  }
  auto folder = std::make_shared<QTemporaryDir>();
  const QString copy = folder->filePath(CatalogueLinkService::uploadName(productId, extension));
  QSaveFile out(copy);
  // The order matters: each test runs only if the one before held, and commit() puts the file in
  // place only after all its bytes were written.
  if (!folder->isValid() || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
    throw ShownError("Photo non copiée : " + out.errorString());
  }
  return StagedImage{.folder = std::move(folder), .path = copy};
}

// Declared ahead because productDone() and sendProduct() lead to each other.
void sendProduct(const std::shared_ptr<PushRun>& run, std::size_t index);

// Counts the product, reports the progress, then moves on from the event loop, so that a long run
// of products failing at once never deepens the stack.
void productDone(const std::shared_ptr<PushRun>& run, std::size_t index, const std::optional<QString>& failure) {
  if (failure) {
    // A product that was created but whose photo failed lands here too, and is then not counted as
    // pushed.
    run->report.errors << run->plan.products[index].name + QStringLiteral(" : ") + *failure;
  } else {
    ++run->report.pushed;
  }
  // The index starts at 0, so the first of 12 products reports 1 of 12.
  if (run->onProgress) run->onProgress(int(index) + 1, int(run->plan.products.size()));
  QMetaObject::invokeMethod(run->receiver, [run, index] { sendProduct(run, index + 1); }, Qt::QueuedConnection);
}

void sendImage(const std::shared_ptr<PushRun>& run, std::size_t index) {
  const Product& product = run->plan.products[index];
  const QString image = product.image.value_or(QString());
  // A picture that is already a web address is not uploaded, and the product counts as done.
  if (image.isEmpty() || image.startsWith(QLatin1String("http"))) {
    productDone(run, index, std::nullopt);
    return;
  }
  runInBackground(
      run->receiver, [image, id = product.id] { return stageImage(image, id); },
      [run, index](const std::optional<StagedImage>& staged) {
        // A photo file that no longer exists is no failure: the product stays created, without a
        // picture.
        if (!staged) {
          productDone(run, index, std::nullopt);
          return;
        }
        whenFinished(run->receiver, run->api.client()->uploadProductImage(run->plan.products[index].id, staged->path),
                     [run, index, staged](QFuture<StoreImage> answer) {
                       try {
                         answer.waitForFinished();
                       } catch (...) {
                         productDone(run, index, failureText(BackgroundFailure(std::current_exception())));
                         return;
                       }
                       productDone(run, index, std::nullopt);
                     });
      },
      [run, index](const BackgroundFailure& failure) { productDone(run, index, failureText(failure)); });
}

QJsonObject bodyOf(const Product& product, const QString& categoryId, const std::optional<QString>& subcategoryId,
                   bool variable) {
  // A product without a price is sent with 0.
  const double price = product.price.value_or(0.0);
  QJsonObject body{{QStringLiteral("id"), product.id},
                   {QStringLiteral("name"), product.name},
                   {QStringLiteral("store_category_id"), categoryId},
                   {QStringLiteral("type"), variable ? QStringLiteral("variable") : QStringLiteral("simple")},
                   {QStringLiteral("price"), price},
                   {QStringLiteral("track_stock"), true},
                   {QStringLiteral("is_active"), product.isActiveInPos},
                   {QStringLiteral("is_rentable"), product.isRentable}};
  // An absent value leaves its key out of the body rather than sending null.
  const auto optionally = [&body](const QString& key, const std::optional<QString>& value) {
    if (value) body.insert(key, *value);
  };
  optionally(QStringLiteral("store_subcategory_id"), subcategoryId);
  optionally(QStringLiteral("sku"), product.sku);
  optionally(QStringLiteral("description"), product.description);
  optionally(QStringLiteral("rental_note"), product.rentalNote);
  // A promotion must be below a known price: with a price of 1000, a promotion of 800 is sent and
  // one of 1000 is left out.
  if (product.price && product.promoPrice && *product.promoPrice < price) {
    body.insert(QStringLiteral("promo_price"), *product.promoPrice);
  }
  return body;
}

void createProduct(const std::shared_ptr<PushRun>& run, std::size_t index, const QString& categoryId,
                   const std::vector<Product>& variantRows) {
  const Product& product = run->plan.products[index];
  // Decided by the rows found and not by product.isVariable, so a product flagged variable without
  // any variant row is sent as a simple one.
  const bool variable = !variantRows.empty();
  // Only one of the two is filled: a simple product carries its opening stock itself, a variable
  // one carries it in its variants.
  std::optional<int> openingStock;
  std::optional<std::vector<StoreVariant>> variants;
  if (variable) {
    variants.emplace();
    for (const Product& row : variantRows) {
      // A variant without a price takes the product's; a price of 0 is still a price and is kept.
      variants->push_back({.id = row.id,
                           .options = {{QStringLiteral("Option"), row.name}},
                           .sku = row.sku,
                           .price = row.price ? row.price : product.price,
                           .promoPrice = std::nullopt,
                           .stock = int(row.warehouseStock),
                           .isActive = true,
                           .includeStock = true});
    }
  } else {
    openingStock = int(product.warehouseStock);
  }
  const QString name = categoryName(product);
  const auto subcategory = run->subcategoryOf.constFind(name);
  const QJsonObject body = bodyOf(product, categoryId,
                                  subcategory != run->subcategoryOf.cend() ? std::optional(*subcategory) : std::nullopt,
                                  variable);
  whenFinished(run->receiver, run->api.client()->saveProduct(body, std::nullopt, openingStock, variants),
               [run, index](QFuture<StoreProduct> answer) {
                 try {
                   answer.waitForFinished();
                 } catch (...) {
                   productDone(run, index, failureText(BackgroundFailure(std::current_exception())));
                   return;
                 }
                 // The photo comes second because its upload names the product by id, which the
                 // shop must have stored first.
                 sendImage(run, index);
               });
}

void sendProduct(const std::shared_ptr<PushRun>& run, std::size_t index) {
  // Also the way out for a plan without products, which ends at once with an empty report.
  if (index == run->plan.products.size()) {
    run->promise.addResult(run->report);
    run->promise.finish();
    return;
  }
  const Product& product = run->plan.products[index];
  const QString name = categoryName(product);
  const auto category = run->mapping.constFind(name);
  // No category was chosen for this name, so the product is reported without any request and the
  // run goes on.
  if (category == run->mapping.cend()) {
    productDone(run, index,
                QStringLiteral("Catégorie Zivora non choisie pour « ") +
                    (name.isEmpty() ? QStringLiteral("sans catégorie") : name) + QStringLiteral(" »"));
    return;
  }
  if (!product.isVariable) {
    createProduct(run, index, *category, {});
    return;
  }
  // The lambdas copy the product's id and the category's id, so the database work needs nothing
  // from the run.
  runInBackground(
      run->receiver, [&database = run->database, id = product.id] { return database.getProductVariants(id); },
      [run, index, categoryId = *category](const std::vector<Product>& rows) {
        createProduct(run, index, categoryId, rows);
      },
      [run, index](const BackgroundFailure& failure) { productDone(run, index, failureText(failure)); });
}

// Finds or makes the subcategory of each named choice, one after the other, then sends the products.
void placeChoice(const std::shared_ptr<PushRun>& run, std::size_t index) {
  if (index == run->plan.choices.size()) {
    sendProduct(run, 0);
    return;
  }
  const CategoryChoice& choice = run->plan.choices[index];
  // Products of such a choice get no subcategory; those without a chosen category are reported
  // later by sendProduct().
  if (choice.name.isEmpty() || !choice.categoryId) {
    placeChoice(run, index + 1);
    return;
  }
  for (const StoreSubcategory& existing : run->shopSubcategories) {
    // Both must match: the same name under another category does not count, and a new subcategory
    // is then made under the chosen one.
    if (existing.storeCategoryId == *choice.categoryId &&
        existing.name.compare(choice.name, Qt::CaseInsensitive) == 0) {
      run->subcategoryOf.insert(choice.name, existing.id);
      placeChoice(run, index + 1);
      return;
    }
  }
  whenFinished(run->receiver, run->api.client()->saveSubcategory(choice.name, choice.categoryId),
               [run, index](QFuture<StoreSubcategory> answer) {
                 try {
                   run->subcategoryOf.insert(run->plan.choices[index].name, answer.result().id);
                 } catch (...) {
                   // Ends the whole push before any product is sent; subcategories made for
                   // earlier choices stay in the shop.
                   failWith(run->promise, std::current_exception());
                   return;
                 }
                 placeChoice(run, index + 1);
               });
}

void readSubcategories(const std::shared_ptr<PushRun>& run) {
  whenFinished(run->receiver, run->api.client()->subcategories(), [run](QFuture<SyncBatch<StoreSubcategory>> answer) {
    try {
      run->shopSubcategories = answer.result().items;
    } catch (...) {
      failWith(run->promise, std::current_exception());
      return;
    }
    placeChoice(run, 0);
  });
}

}  // namespace

// The reading of the shop that every caller of prepare() shares until it ends.
struct CatalogueLinkService::Reading {
  // Belongs to the reading and not to a pass, so callers keep the same future when read() starts
  // over.
  QPromise<CataloguePlan> promise{};
  // The scopes that wait for it, and whether a caller without one does.
  QList<QObject*> askers{};
  QList<QMetaObject::Connection> watched{};
  // A caller without a scope cannot leave, so once this is set the reading runs to its end even if
  // every scope is destroyed.
  bool unscoped = false;
  // The requests of the pass under way end with it.
  QObject* run = nullptr;
  // A push ran during the pass under way, which may have read the shop's list before the push's products.
  bool overlapsPush = false;

  // Stops hearing the askers.
  void close() {
    // The scopes may live on after the reading, so the connections to them have to be cut here.
    for (const QMetaObject::Connection& watch : watched) QObject::disconnect(watch);
    watched.clear();
    askers.clear();
  }
};

CatalogueLinkService::CatalogueLinkService(ApiService& api, DatabaseService& database, QObject* parent)
    : QObject(parent), api_(api), database_(database) {
  connect(this, &CatalogueLinkService::pushFinished, this, [this] {
    // The waiting callers keep their future and receive the plan of the new pass.
    if (reading_ && reading_->overlapsPush) read();
  });
}

QFuture<CataloguePlan> CatalogueLinkService::prepare(QObject* scope) {
  // Calls made during a reading join it; conclude() clears reading_, so a later call reads the
  // shop afresh.
  if (!reading_) {
    reading_ = std::make_shared<Reading>();
    reading_->promise.start();
    // No outcome may arrive inside this call: conclude() would clear reading_, which the lines
    // below still use.
    read();
  }
  if (!scope) {
    reading_->unscoped = true;
  } else if (!reading_->askers.contains(scope)) {
    reading_->askers << scope;
    // A scope is watched once however often it asks, so its destruction removes it in one go.
    reading_->watched << connect(scope, &QObject::destroyed, this, [this, scope] { leave(scope); });
  }
  return reading_->promise.future();
}

void CatalogueLinkService::read() {
  // A pass started over ends the requests of the one it replaces, whose outcome nobody hears.
  delete reading_->run;
  reading_->run = new QObject(this);
  // Set afresh for each pass: true at once if a push is already running, or later by push() when
  // one starts midway.
  reading_->overlapsPush = pushing();
  auto run = std::shared_ptr<PrepareRun>(
      new PrepareRun{.receiver = reading_->run, .api = api_, .database = database_});
  run->promise.start();
  // Watched through the pass's own object, so deleting that object also silences its outcome.
  whenFinished(reading_->run, run->promise.future(),
               [this](const QFuture<CataloguePlan>& outcome) { conclude(outcome); });
  readShop(run);
}

void CatalogueLinkService::leave(QObject* scope) {
  if (!reading_ || reading_->askers.removeAll(scope) == 0) return;
  // Goes on as long as another scope, or a caller without one, still waits.
  if (!reading_->askers.isEmpty() || reading_->unscoped) return;
  const std::shared_ptr<Reading> given = std::exchange(reading_, nullptr);
  given->close();
  // Deleting the pass's object ends its requests, so conclude() is not called for it.
  delete given->run;
  // A copy of the future held elsewhere thus ends as cancelled instead of staying pending.
  given->promise.future().cancel();
  given->promise.finish();
}

void CatalogueLinkService::conclude(const QFuture<CataloguePlan>& outcome) {
  // Cleared before the promise finishes, so a caller that answers the result with prepare() starts
  // a new reading.
  const std::shared_ptr<Reading> ended = std::exchange(reading_, nullptr);
  ended->close();
  // Called by a watcher that the pass owns.
  ended->run->deleteLater();
  try {
    // result() rethrows the failure of the pass, which the catch hands on to the callers.
    ended->promise.addResult(outcome.result());
  } catch (...) {
    ended->promise.setException(std::current_exception());
  }
  ended->promise.finish();
}

QFuture<PushReport> CatalogueLinkService::push(const CataloguePlan& plan, Progress onProgress) {
  // One push at a time: a second caller gets a future that has already failed, and the running
  // push is left alone.
  if (pushing()) {
    return QtFuture::makeExceptionalFuture<PushReport>(
        std::make_exception_ptr(ShownError(QStringLiteral("un envoi vers Zivora est déjà en cours"))));
  }
  auto run = std::shared_ptr<PushRun>(new PushRun{
      .receiver = this, .api = api_, .database = database_, .plan = plan, .onProgress = std::move(onProgress)});
  run->promise.start();
  QFuture<PushReport> future = run->promise.future();
  running_ = future;
  // The pass may have listed the shop before these products arrive, so it is marked to be read
  // again at the end.
  if (reading_) reading_->overlapsPush = true;
  whenFinished(this, future, [this](const QFuture<PushReport>&) { emit pushFinished(); });
  QJsonObject stored;
  for (const CategoryChoice& choice : plan.choices) {
    // A choice left open enters neither map: its products are reported as failed, and its name is
    // not remembered.
    if (!choice.categoryId) continue;
    run->mapping.insert(choice.name, *choice.categoryId);
    stored.insert(choice.name, *choice.categoryId);
  }
  // The choices are saved before the first request, so they are remembered even if the push fails
  // later; failing to save them ends the push.
  runInBackground(
      this,
      [&database = database_, text = QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact))] {
        database.setSetting(mapKey, text);
      },
      [run] { readSubcategories(run); },
      [run](const QString& failure) {
        failWith(run->promise, std::make_exception_ptr(ShownError(failure)));
      });
  return future;
}

// Brings names to a comparable form: lower case, without the accents listed, and with every
// character outside a-z, 0-9, space and the Arabic block turned into a space. "Robes & Été"
// becomes "robes ete".
QString CatalogueLinkService::normalize(const QString& text) {
  static const QHash<QChar, QChar> folded{
      {u'à', u'a'}, {u'â', u'a'}, {u'ä', u'a'}, {u'é', u'e'}, {u'è', u'e'}, {u'ê', u'e'}, {u'ë', u'e'}, {u'î', u'i'},
      {u'ï', u'i'}, {u'ô', u'o'}, {u'ö', u'o'}, {u'ù', u'u'}, {u'û', u'u'}, {u'ü', u'u'}, {u'ç', u'c'}};
  QString form = text.toLower();
  for (QChar& letter : form) {
    letter = folded.value(letter, letter);
    const char16_t code = letter.unicode();
    const bool kept = (code >= u'a' && code <= u'z') || (code >= u'0' && code <= u'9') || code == u' ' ||
                      (code >= 0x0600 && code <= 0x06FF);
    if (!kept) letter = u' ';
  }
  return form.simplified();
}

// Tries four rules in order: one name containing the other, a shared word, the category marked
// isOther, then the first one. Within a rule the earliest category in the list wins. "Chaussures
// homme" and "Mode homme" do not contain each other but share "homme". None is returned only for
// an empty list.
std::optional<QString> CatalogueLinkService::suggest(const QString& localName, const std::vector<Category>& categories) {
  const QString wanted = normalize(localName);
  if (!wanted.isEmpty()) {
    for (const Category& category : categories) {
      const QString form = normalize(category.name);
      // Every string contains the empty one, so without the isEmpty() test a category whose name
      // normalizes to nothing would match any product.
      if (!form.isEmpty() && (form.contains(wanted) || wanted.contains(form))) return category.id;
    }
    QSet<QString> words;
    for (const QString& word : wanted.split(u' ')) {
      // Words of three letters or fewer, such as "les", are too common to link two names.
      if (word.size() > 3) words.insert(word);
    }
    for (const Category& category : categories) {
      for (const QString& word : normalize(category.name).split(u' ', Qt::SkipEmptyParts)) {
        if (words.contains(word)) return category.id;
      }
    }
  }
  for (const Category& category : categories) {
    if (category.isOther) return category.id;
  }
  if (categories.empty()) return std::nullopt;
  return categories.front().id;
}

QString CatalogueLinkService::uploadName(const QString& productId, const QString& extension) {
  static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
  // Slashes and dots go too, so the name stays a plain one inside the staging folder: "ab/12.x"
  // gives "ab12x". Two ids may give the same name without clashing, as each photo has a folder of
  // its own.
  QString base = QString(productId).remove(unsafe);
  if (base.isEmpty()) base = QStringLiteral("photo");
  return base + QLatin1Char('.') + extension;
}

}  // namespace zivora::app
