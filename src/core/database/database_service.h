// The data-access service every screen uses: it alone opens and closes the database.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/database/db_config.h"
#include "core/database/settings_read_ahead.h"
#include "core/database/shop_time_zone.h"
#include "core/database/stored_sale.h"
#include "core/database/taking_id.h"

namespace zivora {

class AppDatabase;
class DroppedSessions;
class LocalStore;
class NumberedDay;
class SqlExecutor;
// Row records and partial-row records of the queries and saves below (schema/tables/*_table.h).
struct Customer;
struct CustomerDebt;
struct CustomerDebtsCompanion;
struct CustomersCompanion;
struct DebtPayment;
struct Expense;
struct ExpensesCompanion;
struct LabelTemplate;
struct LabelTemplatesCompanion;
struct NewReturn;
struct NewSale;
struct Product;
struct ProductVariantsCompanion;
struct ProductsCompanion;
struct ReceiptTemplate;
struct ReceiptTemplatesCompanion;
struct Return;
struct ReturnItem;
struct Sale;
struct SaleItem;
struct StaffCompanion;
struct StaffData;
struct Supplier;
struct SupplierDebt;
struct SupplierDebtsCompanion;
struct SuppliersCompanion;
struct SyncQueueData;
struct User;
struct UsersCompanion;

struct UnpaidDebtCounts {
  qint64 customers = 0;
  qint64 suppliers = 0;
};

// Every call is synchronous and may be made from any thread; the UI calls it off its own thread.
// While no database is open, every operation that needs one throws StateError("Database not
// initialized"); the station-local settings, the connection test and the list of connected tills
// answer without it. Opening never connects: the first statement does, and runs the schema
// migration then.
class DatabaseService : public QObject {
  Q_OBJECT

 public:
  using ExecutorFactory = std::function<std::shared_ptr<SqlExecutor>(const LocalStore&)>;
  // This computer's clock: the moment now, read in the computer's time zone.
  using Clock = std::function<QDateTime()>;

  // Without a factory the engine follows the stored choice (createExecutor); tests hand their own,
  // and a clock of their own to a till they place in another time zone or at another moment.
  explicit DatabaseService(LocalStore& store, ExecutorFactory executorFactory = {}, Clock clock = {},
                           QObject* parent = nullptr);
  // Closes the open database.
  ~DatabaseService() override;

  // Opens the database, closing an open one first; none on success, else the failure's text.
  // A call made while another is opening waits for it and shares its outcome: none, or
  // "initDb failed".
  std::optional<QString> initDb();
  bool isReady() const;
  // Whether the open database is the one the till has chosen now (a choice made since opening
  // names another) and did not fail to open (connect and come up to date) at its last attempt.
  bool isOpenOnChosenDatabase() const;
  // Returns once the database is ready, or after one short wait; rethrows the failure of an
  // opening it waited for.
  void ensureDbReady();
  // The open database; throws StateError("Database not initialized") when none is open.
  std::shared_ptr<AppDatabase> db() const;

  // Settings: nine keys are kept per till in the local store, four of them only there; the
  // other five fall back to the shared setting while the till has no value of its own.
  std::optional<QString> getSetting(const QString& key) const;
  // The values of those keys that have one, as getSetting gives them, the shared ones read in one
  // query.
  QHash<QString, QString> getSettings(const QStringList& keys) const;
  void setSetting(const QString& key, const QString& value);
  // Deletes the shared setting while it still holds `value` (another till may have changed it since).
  void deleteSettingHolding(const QString& key, const QString& value);
  // Sets the shared setting to `value` while it still holds `held`, in one statement: what the
  // database holds decides, never a value read ahead (another till may have changed it since).
  void replaceSettingHolding(const QString& key, const QString& held, const QString& value);
  // The reads of shared settings that follow, a start's, made together: the next one reads every
  // stored setting in one query and those of the next few seconds are answered from it (see
  // SettingsReadAhead).
  void readSettingsAhead();

  // The shared setting `low_stock_threshold`; 5 when absent or not a whole number.
  int getLowStockThreshold() const;
  // The threshold that stored text (of `low_stock_threshold`, empty when absent) stands for.
  static int lowStockThresholdOf(const QString& stored);
  void setLowStockThreshold(int threshold);

  // Connects to that server and disconnects at once: none on success, else the client's error.
  // The open database is not touched.
  static std::optional<QString> testPgConnection(const DbConfig& config);
  // Station names of the tills connected to the same PostgreSQL database, this one included,
  // sorted; empty on SQLite and on any failure.
  QStringList connectedStations() const;

  // This till's open cash session, kept across reopenings.
  std::optional<QString> activeCashSessionId() const;
  void setActiveCashSessionId(std::optional<QString> id);

  // Ticket numbers, references, sync queue and lease, sale, return, catalogue and stock writes
  // (database_service_*.cpp).
  // The records these take and give are named with their class key at first use: this header
  // includes none of their headers.

  // The till's clock, and its time zone (an offset from UTC when the computer names none).
  QDateTime now() const;
  QTimeZone tillTimeZone() const;
  // The zone of the shop's day (ShopTimeZone), as the shop's settings keep it on either engine:
  // this till's own zone is written there when they keep none (of two tills that write it at
  // once, both keep the first's), and is only the shop's starting value. Read once per opening of
  // the database and again at each sign-in (readShopTimeZone), so it may wait for the database:
  // not on the UI thread. A stored name this computer does not know counts as its own zone, with a
  // log line. The number of a sale or a return is drawn in the zone the settings keep at that
  // moment, read again when another till changed it, so that this copy follows the change too.
  ShopTimeZone shopTimeZone() const;
  // The zone as the settings keep it now, kept for what this till counts from then on.
  ShopTimeZone readShopTimeZone() const;
  // The zone this till read, checked in one statement against the settings and read again when
  // another till changed it since: for the codes a screen shows, prints or looks up.
  ShopTimeZone checkedShopTimeZone() const;
  // The same, for a caller whose own statement checked `known` along (shopTimeZoneStillKept):
  // `known` while the settings still keep it, else the zone read again.
  ShopTimeZone checkedShopTimeZone(const ShopTimeZone& known, bool stillKept) const;
  // Puts `zone` in force, in one locked block, while the settings still keep `expected` (the zone
  // the screen showed): ShopTimeZoneChanged, nothing written, when another till changed it
  // meanwhile; ShopTimeZoneNotChanged when the settings already keep `zone`, or keep the zones
  // left in a form this computer cannot add to. The zone left is added to them with the moment it
  // was left, under the name they kept it by: read under the lock, and later than every sale and
  // return stored before it, so that what was counted and printed in it keeps its day and its code.
  // This till counts in the new zone at once.
  ShopTimeZone changeShopTimeZone(const QTimeZone& expected, const QTimeZone& zone);

  // The day's next number of its kind ("sale" or "return"), from 1 at the midnight that starts the
  // shop's day, shared by every till: on PostgreSQL a counter row drawn under a table lock and
  // committed at once, and a draw that fails there fails the call; on SQLite the day's highest
  // stored number + 1.
  qint64 getNextTicketNumber();
  qint64 getNextReturnTicketNumber();
  qint64 nextDailyCounter(const QString& kind);
  // The day and month that `moment` reads in the shop's zone in force then, then the number
  // padded to four digits: 7 on 5 March, "05030007".
  static QString formatTicketDisplay(qint64 ticketNumber, const QDateTime& moment, const ShopTimeZone& shopZone);
  // A sale's 8-character reference from the secure generator (SaleReference).
  static QString generateReference();

  // The sync queue: entries appended inside their record's write block, the pending ones, and
  // the outcome of a delivery. A failed delivery counts one retry; the entry is given up
  // ("error") at once when the failure is permanent, else at the tenth.
  void addToSyncQueue(const QString& action, const class JsonObject& payload);
  std::vector<SyncQueueData> getPendingSyncs() const;
  void markSynced(const QString& id);
  void markFailed(const QString& id, qint64 retries, bool permanent = false);
  // Sets `synced` on the sale ("sale") or the return ("return") of that id; else nothing.
  void markRecordSynced(const QString& action, const std::optional<QString>& recordId);
  // The entries still pending and those given up ("error"), counted in one query; putting the
  // latter back makes them pending with no retry counted and gives how many were put back.
  struct SyncCounts {
    qint64 pending = 0;
    qint64 failed = 0;
  };
  SyncCounts countSyncs() const;
  qint64 requeueFailedSyncs();
  // Whether this till may run the online synchronisation now: takes or renews the lease
  // "lease:zivora_sync" for 240 s unless another station holds it unexpired. True at once without
  // a PostgreSQL configuration, and true (with a log line) when the lease query fails.
  bool tryLease(const QString& owner);

  // A sale with its lines, stock, loyalty points, customer total, debt, table bill, raw materials
  // (module "recipes") and queue entry, and the goods its cart takes back (one return per sale
  // they came from), in one locked block: all or nothing. The write is idempotent: when a sale of
  // that id is already stored (an earlier attempt of the same cart), nothing is written and that
  // sale is given. What it gives is what it stored: the number, the moment (the clock read once, in
  // whole seconds) and the zone whose day the number counted in, which its code is read from. The
  // sale's insert checks that the settings still keep that zone: numbers drawn before another till
  // changed it are drawn again. Refused, with nothing written, when the active cash
  // session was closed meanwhile (or, without one, a closing stamped by a clock ahead still covers
  // the sale's moment: ClosedCashSession::takingMoment), the customer holds fewer points than the
  // sale redeems or the cart takes back more than a sale has left, or at other figures than its
  // goods give back now (SaleRefused, ReturnableGoods), and when a table bill is no longer open
  // (TabNotOpen) or was saved by another till since it was loaded (TabChanged). A commit whose
  // outcome is unknown is settled by looking for the sale (SettledCommit). These guards ride
  // in the statements the sale sends anyway: its insert is conditioned on its id and its session.
  StoredSale saveSale(const NewSale& sale, const std::vector<NewReturn>& saleReturns);
  // A sale whose cart takes nothing back.
  StoredSale saveSale(const NewSale& sale);
  // The sale of that id, its code read in the zone the settings keep; none when it is not stored. After a lost commit, it is looked for over a
  // connection that has ended the lost one's server process first (SettledCommit).
  std::optional<StoredSale> storedSale(const QString& saleId);
  // A return with its lines, stock movements, the lowering of its sale's debt, the points its
  // goods earned taken back from the sale's customer (down to none) and its queue entry, in one
  // locked block, settled like a sale's by looking for the return. Refused
  // (SaleRefused) when the active cash session was closed meanwhile, or the return takes back
  // more than its sale has left, or at other figures than its goods give back now, or lowers the
  // debt by another amount than the debt lets it now (ReturnableGoods).
  void saveReturn(const NewReturn& saleReturn);
  // A customer that does not exist is left alone.
  void addCustomerPoints(const QString& customerId, qint64 points);
  // Throws SaleRefused (PointsSpent) when the customer holds fewer points than that.
  void redeemCustomerPoints(const QString& customerId, qint64 points);
  // Sold (negative) or taken-back (positive) goods, in a locked block (StockWriter::adjust).
  void adjustStock(const std::optional<QString>& productId, const std::optional<QString>& variantId, qint64 delta);
  void incrementWarehouseStock(const QString& productId, qint64 delta);

  // The catalogue: the products without their variants; one product; the `products` rows of a
  // product's variants.
  std::vector<Product> getProducts() const;
  // The same products without their pictures (`image` reads as none): lists of thousands of
  // products that show no picture would otherwise carry every picture's data.
  std::vector<Product> getProductsWithoutPictures() const;
  std::optional<Product> getProduct(const QString& id) const;
  std::vector<Product> getProductVariants(const QString& productId) const;
  // A plain insert: an existing id fails.
  void createProduct(const ProductsCompanion& product);
  // Name, slug (the name in lower case, each space a "-"), SKU and price; a none clears.
  void updateProduct(const QString& id, const QString& name, const std::optional<QString>& sku,
                     std::optional<double> price);
  // Insert, or update the set columns of the row with that id; one statement each, in no
  // transaction of their own.
  void upsertProducts(const std::vector<ProductsCompanion>& products);
  void upsertVariants(const std::vector<ProductVariantsCompanion>& variants);
  // A stock arrival, in one locked block: the product's counts and weighted-average purchase
  // price, an "arrival" movement and a "stock_update" queue entry; with allVariants the same for
  // each variant, whose `product_variants` and own `products` rows both rise. A unit cost that is
  // not a finite number fails it (std::invalid_argument) with nothing written. A commit whose
  // outcome is unknown is settled by looking for the product's arrival movement.
  void receiveStock(const QString& productId, qint64 quantity, bool allVariants, double unitCost);
  // One arrival on the `products` row, or on the `product_variants` row (PurchasePrice).
  void incrementStockWithPmp(const QString& productId, qint64 quantity, double unitCost);
  void incrementVariantStockWithPmp(const QString& variantId, qint64 quantity, double unitCost);
  void saveStockMovement(const std::optional<QString>& productId, const std::optional<QString>& variantId,
                         const QString& type, qint64 quantity);

  // Sales and returns queries; customers, suppliers, debts and payments; users, staff,
  // expenses and templates (database_service_*.cpp).

  // Sales and returns, newest first by their moment. Periods include their start and exclude
  // their end, except getReturnsBetween, which includes both.
  std::vector<Sale> getAllSales() const;
  // From today's local midnight on, with no upper bound.
  std::vector<Sale> getTodaySales() const;
  std::vector<Sale> getSalesSince(const QDateTime& from) const;
  std::vector<Sale> getSalesBetween(const QDateTime& from, const QDateTime& to) const;
  // The sales history search: all sales for an empty text; else the sale of that reference (any
  // case, blanks around ignored); else, for a whole number, the newest sale of that ticket
  // number; else the sales whose seller name contains the text, literally and in any case.
  std::vector<Sale> searchSales(const QString& text) const;
  // The reference exactly as given.
  std::optional<Sale> getSaleByReference(const QString& reference) const;
  // The newest sale of that daily number.
  std::optional<Sale> getSaleByTicketNumber(qint64 number) const;
  // The sale a customer brings goods back from: by reference (any case), by 8-digit display
  // code (the newest sale of that number sold on that day and month of the shop's zone), or by
  // ticket number.
  std::optional<Sale> findSaleByTicketOrReference(const QString& text) const;
  std::vector<SaleItem> getSaleItems(const QString& saleId) const;
  // The lines of many sales, 500 ids per statement, chunk after chunk in the order given.
  std::vector<SaleItem> getSaleItemsForSales(const QStringList& saleIds) const;
  std::vector<Return> getReturns() const;
  std::vector<Return> getReturnsBetween(const QDateTime& from, const QDateTime& to) const;
  std::vector<ReturnItem> getReturnItems(const QString& returnId) const;
  // How much of the sold product the sale's returns took back; no variant matches only lines
  // without one.
  qint64 getReturnedQuantity(const QString& saleId, const QString& productId,
                             const std::optional<QString>& variantId) const;

  // Customers and suppliers, listed by name. A phone look-up matches the text exactly and gives
  // the oldest when several share the number. Saves are upserts by id; an update writes the set
  // columns (the id at least) of the stored row and refuses (DeletedElsewhere) when it is gone;
  // deletes cascade nowhere.
  std::vector<Customer> getAllCustomers() const;
  std::optional<Customer> getCustomer(const QString& customerId) const;
  std::optional<Customer> getCustomerByPhone(const QString& phone) const;
  void saveCustomer(const CustomersCompanion& customer);
  void updateCustomer(const CustomersCompanion& changes);
  void deleteCustomer(const QString& customerId);
  std::vector<Supplier> getAllSuppliers() const;
  std::optional<Supplier> getSupplierByPhone(const QString& phone) const;
  void saveSupplier(const SuppliersCompanion& supplier);
  void updateSupplier(const SuppliersCompanion& changes);
  void deleteSupplier(const QString& supplierId);

  // Debts, listed newest first. Saves are upserts by id.
  std::vector<CustomerDebt> getCustomerDebts(bool unpaidOnly) const;
  std::vector<CustomerDebt> getCustomerDebtsForCustomer(const QString& customerId) const;
  // What the customer still owes on the unpaid debts that name them by id; the two are one.
  double getCustomerDebtRemaining(const QString& customerId) const;
  double getCustomerDebtTotal(const QString& customerId) const;
  void saveCustomerDebt(const CustomerDebtsCompanion& debt);
  // Writes the due date and nothing else.
  void updateCustomerDebt(const QString& debtId, const QDateTime& dueDate);
  void deleteCustomerDebt(const QString& debtId);
  std::vector<SupplierDebt> getSupplierDebts(bool unpaidOnly) const;
  void saveSupplierDebt(const SupplierDebtsCompanion& debt);
  // Writes the amount, description and due date and settles the paid flag against the new
  // amount, in one locked block: the paid part is the stored one, or what the debt's payment rows
  // add up to when that is more, capped at the amount.
  void updateSupplierDebt(const QString& debtId, const QString& description, const QDateTime& dueDate, double amount);
  // The same for the columns the partial row sets, and only those (an amount settles the paid
  // part as above); a row that sets nothing writes nothing.
  void updateSupplierDebt(const QString& debtId, const SupplierDebtsCompanion& changes);
  void deleteSupplierDebt(const QString& debtId);
  // The unpaid debts of customers and of suppliers, counted in one query.
  UnpaidDebtCounts getUnpaidDebtCounts() const;

  // Debt payments. The debt type "customer" names a customer debt, any other a supplier debt.
  // Recording, changing and deleting a payment each run in one locked block that keeps the
  // debt's paid part (at most its amount) and paid flag in step with its payments, in centimes.
  std::vector<DebtPayment> getDebtPayments(const QString& debtType, const QString& debtId) const;
  // Throws DebtPaymentRefused, writing nothing, when the debt does not exist or the amount is not
  // above 0 or is above what the debt still owes (beyond half a centime); SaleRefused when another
  // till closed this till's cash session, or, without one, when a closing stamped by a clock ahead
  // covers its moment (ClosedCashSession::takingMoment). Stored under the id of `payment` (a new one
  // when none is given) and settled by it (SettledCommit): an attempt whose outcome was unknown is
  // looked for first and not written again when found.
  void payDebt(const QString& debtType, const QString& debtId, const QString& processedBy,
               const QString& processedByName, double amount, const std::optional<TakingId>& payment = std::nullopt);
  // One payment row, stamped now and with this till's open cash session (else SaleRefused); no debt changes.
  void saveDebtPayment(const QString& paymentId, const QString& debtType, const QString& debtId,
                       const QString& processedBy, const QString& processedByName, double amount);
  // Adds to the debt's paid part, capped at its amount, in a locked block; a missing debt is
  // left alone.
  void addCustomerDebtPayment(const QString& debtId, double amount);
  void addSupplierDebtPayment(const QString& debtId, double amount);
  // A payment id that does not exist changes nothing. The new amount must be above 0 and, while
  // the debt exists, at most what its other payments leave owing; a payment that counts in a
  // closed cash session (ClosedCashSession) is neither changed nor deleted (DebtPaymentRefused).
  void updateDebtPayment(const QString& paymentId, double amount);
  void deleteDebtPayment(const QString& paymentId);

  // Users and staff, listed by name. Saves are upserts by id.
  std::vector<User> getAllUsers() const;
  // Active users whose role is not "super_admin".
  std::vector<User> getActiveCashiers() const;
  // The login code exactly as given; the oldest account when several share it.
  std::optional<User> getUserByLoginCode(const QString& loginCode) const;
  // Writes the set columns into that user; no such user, no change.
  void updateUser(const QString& userId, const UsersCompanion& changes);
  void saveUser(const UsersCompanion& user);
  // Inserts an active "super_admin" who need not change the password; only its hash is stored.
  // Refused (FirstAdminRefused) once any administrator exists or the code is in use, in one lock.
  void createAdmin(const QString& loginCode, const QString& name, const QString& password);
  // Whether a user of role "super_admin" exists, active or not.
  bool hasAdmin() const;
  std::vector<StaffData> getAllStaff() const;
  void saveStaff(const StaffCompanion& staff);
  void deleteStaff(const QString& staffId);

  // Expenses of a period (end excluded), newest first.
  std::vector<Expense> getExpensesInPeriod(const QDateTime& from, const QDateTime& to) const;
  // The employee's "salary" and "advance" expenses of the period: those naming them in
  // `staff_id`, and older ones without it whose label ends with " - " and the name (any case).
  std::vector<Expense> getStaffPayments(const QString& staffId, const QString& staffName, const QDateTime& from,
                                        const QDateTime& to) const;
  void saveExpense(const ExpensesCompanion& expense);
  void deleteExpense(const QString& expenseId);

  // Receipt and label templates, listed by name. Saves are upserts by id.
  std::vector<ReceiptTemplate> getReceiptTemplates() const;
  std::optional<ReceiptTemplate> getReceiptTemplate(const QString& templateId) const;
  // The template named by the shop's setting `selected_receipt_template_id`, else the first by
  // name; none when there is none. One query: every receipt printed reads it.
  std::optional<ReceiptTemplate> getSelectedReceiptTemplate() const;
  void saveReceiptTemplate(const ReceiptTemplatesCompanion& receiptTemplate);
  void deleteReceiptTemplate(const QString& templateId);
  std::vector<LabelTemplate> getLabelTemplates() const;
  void saveLabelTemplate(const LabelTemplatesCompanion& labelTemplate);
  void deleteLabelTemplate(const QString& templateId);

 signals:
  void isReadyChanged(bool ready);

 private:
  struct Opening {
    bool done = false;
    std::exception_ptr failure;
  };

  // Waits, with the lock held on entry, until the opening under way has ended.
  std::shared_ptr<Opening> awaitOpening(std::unique_lock<std::mutex>& lock) const;
  std::optional<QString> open(std::shared_ptr<AppDatabase> previous);
  void endOpening(std::exception_ptr failure);
  // The zone that the settings `stored` keep, this till's written there first when they keep none.
  ShopTimeZone storedShopTimeZone(const AppDatabase& database, const QHash<QString, QString>& stored) const;
  // The zone the settings keep now, read on `database` itself (inside a write's transaction too)
  // rather than from the settings read ahead, which may be seconds old; kept for this till when
  // `database` is the one open.
  ShopTimeZone readShopTimeZoneBypassingReadAhead(const AppDatabase& database) const;
  ShopTimeZone keptForThisTill(const AppDatabase& database, ShopTimeZone zone) const;
  QDateTime changeMomentUnderLock(const AppDatabase& database) const;
  // The shop's day of `moment` for the numbers of a write, in the zone this till read.
  NumberedDay numberedDay(const QDateTime& moment) const;

  LocalStore& store_;
  ExecutorFactory createExecutor_;
  Clock clock_;
  // Shared by every executor opened here, so that a reopening still ends the lost sessions of the
  // executor before it, and kept in the local store, so that the next start of the till does too.
  std::shared_ptr<DroppedSessions> droppedSessions_;
  mutable std::mutex mutex_;
  mutable std::condition_variable openingEnded_;
  std::shared_ptr<Opening> opening_;
  std::shared_ptr<AppDatabase> db_;
  // The server the open database was opened on; none for the local file.
  std::optional<DbConfig> openedOn_;
  mutable SettingsReadAhead settingsReadAhead_;
  // The shop's zone as last read from the open database.
  mutable std::optional<ShopTimeZone> shopTimeZone_;
  bool ready_ = false;
  std::optional<QString> activeCashSessionId_;
};

}  // namespace zivora
