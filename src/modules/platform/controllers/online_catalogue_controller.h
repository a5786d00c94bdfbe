// The online catalogue tab's state: the plan of products the shop lacks, the category picks, and the running push.
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <utility>

#include "modules/platform/controllers/catalogue_plan.h"

namespace zivora::app {

class CatalogueLinkService;

class OnlineCatalogueController : public QObject {
  Q_OBJECT

 public:
  explicit OnlineCatalogueController(CatalogueLinkService& service, QObject* parent = nullptr);

  // Neither a plan nor a load error yet.
  bool loading() const { return !plan_ && !error_; }
  const std::optional<CataloguePlan>& plan() const { return plan_; }
  const std::optional<QString>& error() const { return error_; }
  bool busy() const { return busy_; }
  // Products handled and products in all, while a push runs.
  const std::optional<std::pair<int, int>>& progress() const { return progress_; }
  const std::optional<PushReport>& report() const { return report_; }
  // Why the last push stopped before its products, when it did.
  const std::optional<QString>& pushFailure() const { return pushFailure_; }
  // No push runs (from this tab or from one closed since) and every category has its platform
  // category.
  bool canPush() const;

  // Asks for a new plan.
  void load();
  // Picks the platform main category of the plan's choice at that place.
  void choose(std::size_t choice, const QString& categoryId);
  // Sends the plan's products with the picks made; reloads once over.
  void push();

 signals:
  void changed();

 private:
  CatalogueLinkService& service_;
  std::optional<CataloguePlan> plan_;
  std::optional<QString> error_;
  bool busy_ = false;
  std::optional<std::pair<int, int>> progress_;
  std::optional<PushReport> report_;
  std::optional<QString> pushFailure_;
};

}  // namespace zivora::app
