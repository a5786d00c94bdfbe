// The till's choice of a customer for the active cart: the search as the cashier types, and a new customer made on the spot.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>
#include <vector>

#include "core/database/app_database.h"
#include "core/utils/latest_request.h"

namespace zivora {
class DatabaseService;
}

namespace zivora::app {

class PosController;

// What the quick form hands over; the discount as typed ("7,5" reads 7.5).
struct QuickCustomer {
  QString type;
  QString discount;
  QString name;
  QString phone;
  QString address;
};

// Lives as long as its dialog. The search waits until typing pauses, reads at most `resultLimit`
// customers and keeps only the answer to the newest text; a failed search keeps the list and is
// shown in a banner.
class CustomerPicker : public QObject {
  Q_OBJECT

 public:
  static constexpr int resultLimit = 50;
  static inline const QString duplicatePhone = QStringLiteral("Un client existe déjà avec ce numéro: ");

  CustomerPicker(DatabaseService& database, PosController& till, int debounceMs = 250, QObject* parent = nullptr);

  // Empties the results at once for a blank text.
  void setQuery(const QString& text);
  const QString& query() const { return query_; }
  const std::vector<Customer>& results() const { return results_; }
  // A search is waiting for the typing to pause or for its answer.
  bool isSearching() const { return timer_.isActive() || searching_; }

  bool isCreating() const { return creating_; }
  void setCreating(bool creating);
  // The quick form's starting phone: the trimmed text when it begins with "0" or with at least six
  // digits, else empty.
  static QString initialPhoneFor(const QString& text);

  // Attaches the customer to the till's active cart, then emits chosen().
  void choose(const Customer& customer);
  // Refused silently while the name or phone is blank; refused with quickFormError() when the
  // phone is a customer's already. A reseller's discount is held to 0..100, any other type's is 0.
  void save(const QuickCustomer& form);
  const std::optional<QString>& quickFormError() const { return error_; }
  bool isSaving() const { return saving_; }

 signals:
  void changed();
  void chosen();

 private:
  void search();

  DatabaseService& database_;
  PosController& till_;
  QTimer timer_;
  LatestRequest request_;
  QString query_;
  std::vector<Customer> results_;
  bool searching_ = false;
  bool creating_ = false;
  bool saving_ = false;
  std::optional<QString> error_;
};

}  // namespace zivora::app
