// The returns list's state: every recorded return newest first, the four header figures and one return's lines.
#pragma once

#include <QObject>
#include <optional>
#include <vector>

#include "core/database/schema/tables/return_items_table.h"
#include "core/utils/latest_request.h"
#include "modules/returns/controllers/return_table_model.h"

namespace zivora {
class DatabaseService;
}

namespace zivora::app {

class ReturnController : public QObject {
  Q_OBJECT

 public:
  explicit ReturnController(DatabaseService& database, QObject* parent = nullptr);

  // Loads the returns when the controller is made.
  void onStart() { loadReturns(); }
  // Reads the first page and the figures again; a failed load keeps what is shown and is told
  // through `failed`.
  void loadReturns();
  // Reads the return's lines, then sends `detailsReady`.
  void openDetails(const ListedReturn& listed);

  ReturnTableModel* model() { return &model_; }
  const ReturnFigures& figures() const { return figures_; }
  // What the screen says of the last read of the list, when it failed.
  const std::optional<QString>& loadError() const { return loadError_; }

 signals:
  void changed();
  void detailsReady(const zivora::app::ListedReturn& listed, const std::vector<zivora::ReturnItem>& items);
  void failed(const QString& title, const QString& message);

 private:
  DatabaseService& database_;
  ReturnTableModel model_;
  LatestRequest pageRequest_;
  LatestRequest figuresRequest_;
  ReturnFigures figures_;
  std::optional<QString> loadError_;
};

}  // namespace zivora::app
