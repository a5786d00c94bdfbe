// The suppliers page's state and actions: the list by name, the search, the form and deletion.
#pragma once

#include <QObject>
#include <optional>
#include <vector>

#include "core/utils/latest_request.h"
#include "modules/suppliers/controllers/supplier_form.h"

namespace zivora {
class DatabaseService;
}

namespace zivora::app {

class SuppliersController : public QObject {
  Q_OBJECT

 public:
  SuppliersController(DatabaseService& database, std::function<QDateTime()> now, QObject* parent = nullptr);

  bool isLoading() const { return loading_; }
  // The loaded suppliers after the search, in the loaded order.
  const std::vector<Supplier>& shown() const { return shown_; }

  void load();
  void setSearchText(const QString& text);
  // False, with nothing written, while the name or phone is blank; `saved` follows the write.
  bool save(const SupplierForm& form, const std::optional<QString>& editing);
  void remove(const QString& supplierId);

 signals:
  void changed();
  void saved();
  void failed(const QString& title, const QString& message);

 private:
  void applyFilter();
  void fail(const QString& error);

  DatabaseService& database_;
  std::function<QDateTime()> now_;
  LatestRequest loads_;
  std::vector<Supplier> all_;
  std::vector<Supplier> shown_;
  QString search_;
  bool loading_ = false;
};

}  // namespace zivora::app
