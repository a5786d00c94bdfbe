// Publishes to the linked online shop the till's products it does not have yet, each local category becoming a
// subcategory of the shop under the platform main category chosen for it.
#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "modules/platform/controllers/catalogue_plan.h"

namespace zivora {
class ApiService;
class DatabaseService;
}  // namespace zivora

namespace zivora::app {

// Lives on the UI thread, where the platform requests start; storage and file work runs on the
// database threads, and the shop's list is read off the UI thread as it arrives. Runs one push and
// one reading of the shop at a time for the whole program, whatever the screens do (a tab left and
// opened again meets the same service).
class CatalogueLinkService : public QObject {
  Q_OBJECT

 public:
  // Called on the UI thread after each product: products handled so far, products of the plan.
  using Progress = std::function<void(int handled, int total)>;

  // The shop setting that remembers the platform main category of each local category.
  static inline const QString mapKey = QStringLiteral("zivora_category_map");
  // The largest photo sent with a product.
  static constexpr qint64 imageLimitBytes = 5 * 1024 * 1024;

  CatalogueLinkService(ApiService& api, DatabaseService& database, QObject* parent = nullptr);

  // The local products the shop lacks, grouped by category with a proposed (or remembered) main
  // category each. Platform failures arrive as ZivoraApiException; nothing is stored. The shop's
  // list is read within the catalogue bound of ApiService. Asked while a reading runs, it answers
  // with that reading; a push that ends during a reading starts it over for all who wait. With a
  // scope, the reading is given up, its requests ended, once every scope that asked for it is gone;
  // asked without one, it runs to its end.
  QFuture<CataloguePlan> prepare(QObject* scope = nullptr);
  // Stores the choices, makes the missing subcategories, then creates the products one by one; a
  // product that fails becomes a line of the report and the next follows. Fails as a whole only
  // while storing the choices or making the subcategories, and at once, starting nothing, while
  // another push runs.
  QFuture<PushReport> push(const CataloguePlan& plan, Progress onProgress);
  // A push started here has not finished yet.
  bool pushing() const { return !running_.isFinished(); }

  // The platform main category proposed for a local category; none without categories.
  static std::optional<QString> suggest(const QString& localName, const std::vector<Category>& categories);
  // Lower case, French accents folded, anything but a–z, 0–9 and Arabic letters made a space,
  // spaces collapsed and trimmed.
  static QString normalize(const QString& text);
  // The name under which a product's photo is uploaded: its id kept to [A-Za-z0-9_-], then the
  // image format's extension.
  static QString uploadName(const QString& productId, const QString& extension);

 signals:
  // The push that ran is over, whichever screen started it.
  void pushFinished();

 private:
  struct Reading;

  // (Re)starts the requests of the reading under way.
  void read();
  // `scope` is gone: the reading is given up when nobody else waits for it.
  void leave(QObject* scope);
  // The reading under way is over: it ends with that outcome.
  void conclude(const QFuture<CataloguePlan>& outcome);

  ApiService& api_;
  DatabaseService& database_;
  QFuture<PushReport> running_;
  std::shared_ptr<Reading> reading_;
};

}  // namespace zivora::app
