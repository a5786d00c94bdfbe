// The staff page's state and actions: the employees, their changes, and the salaries and advances paid to them.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/database/schema/tables/expenses_table.h"
#include "core/database/schema/tables/staff_table.h"

namespace zivora {

class DatabaseService;

namespace app {

// What the add and edit dialogs hold when "Enregistrer" is pressed.
struct EmployeeDraft {
  QString name;
  QString phone;
  QString baseSalary;
  QDateTime hireDate;
};

// The sums of a list of payments, in dinars added in centimes.
struct PaymentTotals {
  double salaries = 0;
  double advances = 0;
  double total() const;
  static PaymentTotals of(const std::vector<Expense>& payments);
};

// Holds no widget; reads and writes run off the UI thread.
class StaffController : public QObject {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;
  using Done = std::function<void()>;
  using Failed = std::function<void(const QString& failure)>;
  enum class Payment { Salary, Advance };

  static inline const QString kSalaryError = QStringLiteral("Saisissez un salaire valide.");

  // Loads the list; `clock` gives "now" (the system clock when empty).
  StaffController(DatabaseService& database, Clock clock = {}, QObject* parent = nullptr);

  QDateTime now() const { return clock_(); }
  const std::vector<StaffData>& staff() const { return staff_; }
  bool isLoading() const { return loading_; }
  // What the screen says of the last read of the list, when it failed.
  const std::optional<QString>& loadError() const { return loadError_; }

  // A base salary as its field first shows it: no decimals for a whole amount, else every one.
  static QString salaryText(double salary);

  // A failed read keeps the list shown and is told through `failed`.
  void load();
  // Each refuses with a message, or with an empty text for a blank name (nothing happens), and
  // otherwise writes, reloads and runs `done`.
  std::optional<QString> add(const EmployeeDraft& draft, QObject* receiver, Done done, Failed failed);
  std::optional<QString> edit(const StaffData& employee, const EmployeeDraft& draft, QObject* receiver, Done done,
                              Failed failed);
  // A failure of these two is told through `failed`.
  void toggleActive(const StaffData& employee);
  void remove(const StaffData& employee);

  // Refuses an amount that does not read as one or is not above 0; otherwise records the payment.
  std::optional<QString> pay(const StaffData& employee, Payment kind, const QString& amount,
                             const QString& description, QObject* receiver, Done done, Failed failed);
  void payments(const StaffData& employee, const QDateTime& from, const QDateTime& to, QObject* receiver,
                std::function<void(const std::vector<Expense>&)> done, Failed failed);
  void removePayment(const Expense& payment, QObject* receiver, Done done, Failed failed);

 signals:
  void changed();
  void failed(const QString& title, const QString& message);

 private:
  // Runs a write, then reloads the list; its failure goes to `failed`, else to the signal.
  void write(std::function<void()> call, QObject* receiver, Done done, Failed failed, const QString& what);

  DatabaseService& database_;
  Clock clock_;
  std::vector<StaffData> staff_;
  bool loading_ = false;
  std::optional<QString> loadError_;
  quint64 loads_ = 0;
};

}  // namespace app
}  // namespace zivora
