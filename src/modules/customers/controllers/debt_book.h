// What the customer and supplier debt pages share: payments with their bounds and rights, and the write-then-reload of every action.
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/unsettled_takings.h"
#include "core/utils/latest_request.h"
#include "modules/customers/controllers/debt_figures.h"
#include "modules/customers/controllers/debt_party.h"
#include "modules/customers/controllers/debt_user.h"
#include "modules/customers/controllers/new_party.h"
#include "modules/customers/controllers/party_search.h"

namespace zivora {
class DebtRefreshService;
}

namespace zivora::app {

// Every write runs off the UI thread; a success reloads the list, a failure (a storage refusal
// with its own message among them) arrives through `failed` and leaves the list as it was. A
// payment into this till's cash session that another till closed is refused as the sale is, and
// `cashSessionClosed` then asks the screen for an opening.
class DebtBook : public QObject {
  Q_OBJECT

 public:
  bool includePaid() const { return includePaid_; }
  bool isLoading() const { return loading_; }
  // What the screen says of the last read of the list, when it failed.
  const std::optional<QString>& loadError() const { return loadError_; }
  bool canManage() const { return user_().canManage; }
  QDateTime now() const { return now_(); }
  void setIncludePaid(bool include);
  virtual void load() = 0;

  // The new-debt dialog's calls. `search`: the parties whose name or phone contains the trimmed
  // text, none for a blank text. `create`: a party made on the spot, handed to `done` once
  // written; false for a blank name or phone. `add`: a new debt of the party, false, with nothing
  // written, without a party or an amount above 0. `done` runs only while `receiver` (the
  // dialog it reaches) is alive.
  virtual void search(const QString& text, QObject* receiver, std::function<void(std::vector<DebtParty>)> done) = 0;
  virtual bool create(const QString& name, const QString& phone, QObject* receiver,
                      std::function<void(DebtParty)> done) = 0;
  virtual bool add(const std::optional<DebtParty>& party, const QString& amountText, const QString& description,
                   const QDateTime& dueDate) = 0;

  // Checks the typed amount against what the debt owes as listed (`remaining`): a refusal is
  // returned and nothing is written; otherwise the payment is recorded under `paymentId`, which
  // the dialog it was typed in keeps from one attempt to the next, the debts' listeners told,
  // `paid` emitted and the list reloaded. A payment whose outcome is unknown is said to be checked
  // (`failed`, isChecking), and the next attempt under that id looks for it first.
  std::optional<DebtFigures::Refusal> pay(const QString& paymentId, const QString& debtId, double remaining,
                                          const QString& typed);
  bool isChecking(const QString& paymentId) const { return unsettled_.checking(paymentId); }
  // The debt's payments, newest first, handed to `done` on the UI thread while `receiver` is alive.
  void payments(const QString& debtId, QObject* receiver, std::function<void(std::vector<DebtPayment>)> done);
  // False, with nothing written, for a user without the right to manage debts or (for a change)
  // an amount that is not above 0. A payment counted in a closed cash session is refused by the
  // storage. `paymentsChanged` follows a success.
  bool changePayment(const QString& paymentId, const QString& typed);
  bool removePayment(const QString& paymentId);

 signals:
  void changed();
  void paid();
  void added();
  void paymentsChanged();
  void failed(const QString& title, const QString& message);
  void cashSessionClosed();

 protected:
  DebtBook(DatabaseService& database, DebtRefreshService& refresh, std::function<DebtUser()> user,
           std::function<QDateTime()> now, QString debtType, QObject* parent);

  // Runs `call` and, once it succeeded, `done`, while `receiver` (when given) is alive too.
  // `takingId`: the payment the call stores, whose unknown outcome is said to be checked.
  void write(std::function<void(DatabaseService&)> call, std::function<void()> done, QObject* receiver = nullptr,
             const QString& takingId = {});
  // The list query of `load`: `query(unpaidOnly)` runs off the UI thread, `take` gets its rows.
  template <typename Rows>
  void fetch(std::function<Rows(DatabaseService&, bool)> query, std::function<void(Rows)> take) {
    loading_ = true;
    emit changed();
    DatabaseService* database = &database_;
    loads_.run(
        this, [database, query = std::move(query), unpaidOnly = !includePaid_] { return query(*database, unpaidOnly); },
        [this, take = std::move(take)](Rows rows) {
          take(std::move(rows));
          loading_ = false;
          loadError_.reset();
          emit changed();
        },
        [this](const QString& error) {
          loading_ = false;
          loadError_ = error;
          emit changed();
          fail(error);
        });
  }
  // A new unpaid debt of `party` for the typed amount, by the signed-in user, now, written by
  // `saveDebt` as a row whose party columns are `id`, `name` and `phone`: false, with nothing
  // written, without a party or an amount above 0. `added` follows.
  template <typename Companion, typename Id, typename Name, typename Phone>
  bool addDebt(const std::optional<DebtParty>& party, const QString& amountText, const QString& description,
               const QDateTime& dueDate, void (DatabaseService::*saveDebt)(const Companion&), Id Companion::*id,
               Name Companion::*name, Phone Companion::*phone) {
    return addDebt(party, amountText,
                   [=](DatabaseService& database, const DebtParty& debtor, double amount, const DebtUser& who,
                       const QDateTime& now) {
                     Companion row;
                     row.id = NewParty::newId();
                     row.*id = debtor.id;
                     row.*name = debtor.name;
                     row.*phone = debtor.phone;
                     row.amount = amount;
                     row.description = NewParty::unlessBlank(description);
                     row.isPaid = false;
                     row.dueDate = dueDate;
                     row.createdBy = NewParty::unlessBlank(who.id);
                     row.createdByName = NewParty::unlessBlank(who.name);
                     row.createdAt = now;
                     (database.*saveDebt)(row);
                   });
  }
  // A party made from the new-debt dialog, written by `save` and handed to `done`; false for a
  // blank name or phone.
  using PartySave = std::function<void(DatabaseService&, const DebtParty&, const QDateTime&)>;
  bool createParty(const QString& name, const QString& phone, PartySave save, QObject* receiver,
                   std::function<void(DebtParty)> done);
  // The rows of `all` whose name or phone contains the trimmed text; none for a blank text.
  template <typename Row>
  void searchParties(std::vector<Row> (DatabaseService::*all)() const, const QString& text, QObject* receiver,
                     std::function<void(std::vector<DebtParty>)> done) {
    DatabaseService* service = &database_;
    searches_.run(
        {this, receiver},
        [service, all, text] {
          std::vector<DebtParty> found;
          if (text.trimmed().isEmpty()) return found;
          for (const Row& row : PartySearch::matching((service->*all)(), text)) found.push_back({row.id, row.name, row.phone});
          return found;
        },
        std::move(done), [this](const QString& error) { fail(error); });
  }
  void fail(const QString& error);
  DatabaseService& database() { return database_; }

 private:
  using DebtSave = std::function<void(DatabaseService&, const DebtParty&, double, const DebtUser&, const QDateTime&)>;
  bool addDebt(const std::optional<DebtParty>& party, const QString& amountText, DebtSave save);

  DatabaseService& database_;
  DebtRefreshService& refresh_;
  std::function<DebtUser()> user_;
  std::function<QDateTime()> now_;
  QString debtType_;
  LatestRequest loads_;
  LatestRequest searches_;
  UnsettledTakings unsettled_;
  bool includePaid_ = false;
  bool loading_ = false;
  std::optional<QString> loadError_;
};

}  // namespace zivora::app
