// A till over a real database of either engine: its controller with the services every till has, a signed-in user,
// a receipt printer that records its jobs, and a restaurant floor and screens that answer as the test tells them.
#pragma once

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QThreadPool>
#include <QUuid>
#include <deque>
#include <memory>
#include <mutex>

#include "core/database/executor_factory.h"
#include "core/database/tab_not_open.h"
#include "core/database/table_statements.h"
#include "core/printing/receipt_printer.h"
#include "core/services/debt_refresh_service.h"
#include "core/services/service_container.h"
#include "core/services/shop_features.h"
#include "core/services/sync_trigger.h"
#include "core/sync/api_service.h"
#include "core/translations/translation_service.h"
#include "core/utils/database_threads.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/pos/controllers/item_prompts.h"
#include "modules/pos/controllers/pos_controller.h"
#include "modules/pos/repositories/restaurant_floor.h"
#include "modules/settings/controllers/loyalty_programme.h"
#include "support/commit_fault_executor.h"
#include "support/sale_writes_support.h"
#include "support/recording_raw_printer.h"
#include "support/widget_helpers.h"

namespace zivora::test {

// The restaurant floor of a test: its tables and extras as given, every bill and kitchen ticket
// kept in memory, and kitchen stations only when the test has some.
class RecordingFloor : public app::RestaurantFloor {
 public:
  // One entry per sendToKitchen() call, also when the call had no lines or the floor has no
  // stations, so the number of tickets counts calls and not printed papers.
  struct Ticket {
    QString header;
    std::vector<app::TabLine> lines;
    QString serviceMode;
  };
  // One entry per successful saveTab() call. Saving a bill again appends another entry with the
  // same tabId, so the latest content of a bill is its last entry, not its first.
  struct SavedTab {
    QString consumptionType;
    std::vector<app::TabLine> lines;
    std::optional<QString> pagerNumber;
    QString tabId;
    std::optional<QString> tableId;
  };

  std::vector<DiningTable> tables(bool) const override { return diningTables; }
  // The refusal comes before anything is recorded, so a bill listed in closedTabs leaves `saved`
  // as it was. A bill without an id is numbered from the entries so far: with two saved it becomes
  // "tab-3"; saving that one again adds a fourth entry, and the next new bill is "tab-5". The bill
  // is not put into `open`; a test that wants it listed does that itself.
  QString saveTab(const QString& consumptionType, const std::vector<app::TabLine>& lines,
                  const std::optional<QString>& pagerNumber, const std::optional<QString>& tabId, const QStringList&,
                  const std::optional<DiningTable>& table) override {
    std::lock_guard lock(mutex_);
    if (tabId && closedTabs.contains(*tabId)) throw TabNotOpen(*tabId);
    const QString id = tabId.value_or(QStringLiteral("tab-%1").arg(saved.size() + 1));
    saved.push_back({consumptionType, lines, pagerNumber, id, table ? std::optional(table->id) : std::nullopt});
    return id;
  }
  // Unsent lines are reported by their position in `lines`. With missedCategories holding
  // "boissons" and lines of "plats" then "boissons", the answer is unsent {1} and failedStations
  // {"Bar"}. A line without a category is never missed, and printed stays 1 even when every line
  // is. Nullopt stands for no station or nothing to send, which differs from a dispatch with
  // failures.
  std::optional<app::KitchenDispatch> sendToKitchen(const QString& header, const std::vector<app::TabLine>& lines,
                                                    const QString& serviceMode) override {
    std::lock_guard lock(mutex_);
    tickets.push_back({header, lines, serviceMode});
    if (!hasStations || lines.empty()) return std::nullopt;
    app::KitchenDispatch dispatch{.printed = 1};
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].category && missedCategories.contains(*lines[i].category)) dispatch.unsent.push_back(i);
    }
    if (!dispatch.unsent.empty()) dispatch.failedStations << QStringLiteral("Bar");
    return dispatch;
  }
  std::vector<app::TabView> openTabs() const override {
    std::lock_guard lock(mutex_);
    return open;
  }
  std::optional<app::TabView> openTab(const QString& tabId) const override {
    std::lock_guard lock(mutex_);
    for (const app::TabView& bill : open) {
      if (bill.tab.id == tabId) return bill;
    }
    return std::nullopt;
  }
  // Tells whether a bill was really removed: an id that is not in `open` gives false. Neither
  // `saved` nor closedTabs changes, so a later saveTab() with the same id is still accepted unless
  // the test adds it to closedTabs.
  bool cancelTab(const QString& tabId, const QStringList&) override {
    std::lock_guard lock(mutex_);
    return std::erase_if(open, [&](const app::TabView& bill) { return bill.tab.id == tabId; }) > 0;
  }
  std::vector<ProductExtra> extras() const override { return productExtras; }
  QStringList ingredientsOf(const Product& product) const override { return ingredients.value(product.id); }
  // Reads the line's components as a JSON array of pairs: [["Frites",2]] gives one choice, Frites
  // with 2. A line without components parses as empty text, which yields an empty array and so no
  // choices.
  std::vector<MenuChoice> componentsOf(const TableTabItem& item) const override {
    std::vector<MenuChoice> choices;
    for (const QJsonValue pair : QJsonDocument::fromJson(item.components.value_or(QString()).toUtf8()).array()) {
      choices.push_back({pair.toArray().at(0).toString(), pair.toArray().at(1).toInteger()});
    }
    return choices;
  }

  // A bill as the floor would list it, with one line per (product, quantity, unit price, sent).
  struct BillLine {
    QString productId;
    qint64 quantity;
    double unitPrice;
    bool sent;
  };
  // Only builds the bill; the test puts it into `open` for the floor to list it. Names start with
  // "Gardé" where add() writes "Produit", so a test can tell a name kept on the bill from the
  // catalogue's. Each line gets its own id, which keeps two lines of one product apart.
  static app::TabView bill(const QString& id, const QString& consumptionType, std::vector<BillLine> lines,
                           const std::optional<QString>& tableId = std::nullopt,
                           const std::optional<QString>& pager = std::nullopt) {
    app::TabView view;
    view.tab.id = id;
    view.tab.tableId = tableId;
    view.tab.consumptionType = consumptionType;
    view.tab.pagerNumber = pager;
    view.tab.status = QStringLiteral("open");
    view.tab.openedAt = QDateTime::currentDateTime();
    for (const BillLine& line : lines) {
      TableTabItem item{};
      item.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
      item.tabId = id;
      item.productId = line.productId;
      item.productName = QStringLiteral("Gardé ") + line.productId;
      item.quantity = line.quantity;
      item.unitPrice = line.unitPrice;
      item.sentToKitchen = line.sent;
      view.items.push_back(item);
    }
    return view;
  }

  // The tables, extras and ingredients are read without the mutex, so set them before the till
  // starts work that may read them. A product absent from `ingredients` has an empty list.
  std::vector<DiningTable> diningTables;
  std::vector<ProductExtra> productExtras;
  QHash<QString, QStringList> ingredients;
  bool hasStations = true;
  // Lines of these categories go to a station whose printer fails.
  QStringList missedCategories;
  // Bills paid or cancelled on another till.
  QStringList closedTabs;
  // The floor's methods touch these three lists under the mutex, but a test reaches them directly,
  // without it. Read or change them only once the till's background steps are over, for instance
  // after settle().
  std::vector<Ticket> tickets;
  std::vector<SavedTab> saved;
  std::vector<app::TabView> open;

 private:
  // Mutable because openTabs() and openTab() are const and still have to lock it.
  mutable std::mutex mutex_;
};

// The screens' answers, given by the test before it adds a product; every question is kept.
class ScriptedPrompts : public app::ItemPrompts {
 public:
  // Answers before returning, so the controller's callback runs inside its own question. The
  // choice is looked up by id among the variants offered; when variantToChoose is unset or not
  // among them, the answer is nullopt, as if nothing had been chosen.
  void chooseVariant(const Product&, const std::vector<Product>& variants,
                     std::function<void(std::optional<Product>)> answer) override {
    asked << QStringLiteral("variant");
    offeredVariants = variants;
    std::optional<Product> chosen;
    for (const Product& variant : variants) {
      if (variant.id == variantToChoose) chosen = variant;
    }
    answer(chosen);
  }
  void pickCombo(const Product&, std::function<void(std::optional<app::ItemCustomization>)> answer) override {
    asked << QStringLiteral("combo");
    answer(comboAnswer);
  }
  // Of what is offered, only the ingredients are kept for the test to check; the list of extras is
  // not recorded.
  void pickExtras(const Product&, const std::vector<ProductExtra>&, const QStringList& ingredients,
                  std::function<void(app::ItemCustomization)> answer) override {
    asked << QStringLiteral("extras");
    offeredIngredients = ingredients;
    answer(extrasAnswer);
  }

  QString variantToChoose;
  std::optional<app::ItemCustomization> comboAnswer;
  // Starts as dismissed, so a test that expects the extras to be answered must set this before it
  // adds the product.
  app::ItemCustomization extrasAnswer = app::ItemCustomization::dismissed();
  QStringList asked;
  std::vector<Product> offeredVariants;
  QStringList offeredIngredients;
};

// Tests usually go through add(), loadProducts(), tap() and sell(), then look at the cart, the
// stored rows or the messages. The helpers wait for the till's background work, so the checks
// after them see its result. Every till made here reports into the same two message lists and asks
// the same prompts. A derived fixture that overrides SetUp() or TearDown() calls this one's, and
// must do so last in TearDown() if it owns tills or databases of its own.
class PosTest : public WritesTest {
 protected:
  // The till's controllers and its database read one clock, the test's, as a till's pieces read its computer's: the
  // moment a sale is told and printed with is the one its number counts in.
  PosTest() { serviceClock = [this] { return now; }; }

  // A product row as the catalogue would store it.
  struct Item {
    // The defaults describe a simple product on sale at 100 with 100 in stock, so a test names
    // only what matters to it. A variant is an item whose `parent` is the id of one added with
    // `variable` set.
    QString id;
    std::optional<double> price = 100.0;
    std::optional<double> promo = std::nullopt;
    std::optional<QString> sku = std::nullopt;
    std::optional<QString> category = std::nullopt;
    std::optional<QString> subcategory = std::nullopt;
    bool active = true;
    bool variable = false;
    std::optional<QString> parent = std::nullopt;
    bool combo = false;
    bool extras = false;
    qint64 stock = 100;
  };

  // A fatal failure in the base SetUp() returns only from that function, hence the check before
  // its database is used. The till comes last because makeTill() dereferences the services created
  // above it. The cash register is set as not required, so the test need not open one.
  void SetUp() override {
    WritesTest::SetUp();
    if (HasFatalFailure()) return;
    api = std::make_unique<ApiService>(service());
    auth = std::make_unique<app::AuthController>(*api, service(), store());
    features = std::make_unique<ShopFeatures>(service());
    cashRegister = std::make_unique<app::CashRegisterService>(
        service(), store(), [this]() -> std::optional<app::Cashier> {
          // Asked again at each call, so the cashier follows a later signIn() under another role
          // instead of staying the one of SetUp().
          if (!auth->isLoggedIn()) return std::nullopt;
          return app::Cashier{auth->currentUserId(), auth->currentUserName(), auth->currentUserRole()};
        });
    printer = std::make_unique<printing::ReceiptPrinter>(service(), rawPrinter);
    loyalty = std::make_unique<app::LoyaltyProgramme>(service());
    app::CashRegisterService::setRequired(store(), false);
    signIn(QStringLiteral("super_admin"));
    pos = makeTill(service());
  }

  // The order matters. The till goes first so that it starts nothing new, then both thread pools
  // are drained while the printer and database still exist for steps under way. Objects left to
  // deleteLater() need the explicit DeferredDelete pass, as no event loop runs here to delete
  // them. Only then do the printer and the base's own pieces go.
  void TearDown() override {
    ServiceContainer::instance().clear();
    pos.reset();
    databaseThreads().waitForDone();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    printer.reset();
    WritesTest::TearDown();
  }

  // A controller of this till (or of another till, over another connection to the same database)
  // whose messages are kept.
  std::unique_ptr<app::PosController> makeTill(DatabaseService& database, app::TillCategories* categories = nullptr,
                                               SyncTrigger* sync = nullptr, app::RestaurantFloor* restaurant = nullptr,
                                               printing::ReceiptPrinter* itsPrinter = nullptr) {
    // Tills differ in their database, floor, categories, sync and, if given, printer. The
    // signed-in user, features, cash register, loyalty programme and clock are shared, so two
    // tills act as the same person at the same moment. Without a restaurant argument the till gets
    // the recording floor. The floor, printer and database passed in must outlive the till.
    auto till = std::make_unique<app::PosController>(
        app::PosServices{.database = database,
                         .auth = *auth,
                         .features = *features,
                         .cashRegister = *cashRegister,
                         .printer = itsPrinter ? *itsPrinter : *printer,
                         .loyalty = *loyalty,
                         .debtRefresh = debtRefresh,
                         .floor = restaurant ? restaurant : &floor,
                         .categories = categories,
                         .sync = sync},
        [this] { return now; });
    till->setItemPrompts(&prompts);
    // The till is also the context object, so its connections end with it. Messages carry no mark
    // of their till: with several, lastFailure() is the latest failure of any of them.
    QObject::connect(till.get(), &app::PosController::succeeded, till.get(),
                     [this](const QString& title, const QString& message) { successes.push_back({title, message}); });
    QObject::connect(till.get(), &app::PosController::failed, till.get(),
                     [this](const QString& title, const QString& message) { failures.push_back({title, message}); });
    return till;
  }

  // Banners shown from now on look their titles up in the translations, as in the program.
  void translateBanners() {
    // The container is shared by the whole process; the clear() in TearDown() removes this entry,
    // so the next test starts without translations unless it calls this too.
    ServiceContainer::instance().putPermanent<TranslationService>(
        [this] { return std::make_unique<TranslationService>(store()); });
  }

  // The station's user restored as the program restores it at start, without deriving a password.
  void signIn(const QString& role) {
    const QString id = QStringLiteral("user-") + role;
    service().saveUser(UsersCompanion::insert({.id = id,
                                               .loginCode = role,
                                               .name = QStringLiteral("Samia"),
                                               .passwordHash = QStringLiteral("-"),
                                               .role = role,
                                               .mustChangePassword = false,
                                               .isActive = true,
                                               .createdAt = QDateTime::currentDateTime()}));
    // The previous session is ended before the settings are written, so that logging out cannot
    // undo them, and onStart() comes after because it is what restores the user from them. The
    // wait checks the role as well as the login, and the "pos" right: signing in with a role that
    // lacks it fails here.
    auth->logout();
    service().setSetting(QStringLiteral("endpoint"), QString());
    service().setSetting(QStringLiteral("token"), QString());
    service().setSetting(QStringLiteral("current_user_id"), id);
    service().setSetting(QStringLiteral("current_user_name"), QStringLiteral("Samia"));
    service().setSetting(QStringLiteral("current_user_role"), role);
    auth->onStart();
    ASSERT_TRUE(waitUntil([&] { return auth->isLoggedIn() && auth->currentUserRole() == role && auth->can("pos"); }));
  }

  // Writes the database only; a till that has already loaded its products needs loadProducts()
  // again to list the new one. The id "a" gives the name "Produit a" and the slug "a", and `stock`
  // fills both the shop's and the warehouse's quantity.
  void add(const Item& item) {
    ProductsCompanion row = ProductsCompanion::insert({.id = item.id,
                                                       .parentId = item.parent,
                                                       .type = item.variable ? QStringLiteral("variable")
                                                                             : QStringLiteral("simple"),
                                                       .name = QStringLiteral("Produit ") + item.id,
                                                       .slug = item.id,
                                                       .sku = item.sku,
                                                       .price = item.price,
                                                       .promoPrice = item.promo,
                                                       .category = item.category,
                                                       .isVariable = item.variable,
                                                       .isActiveInPos = item.active,
                                                       .stock = item.stock,
                                                       .warehouseStock = item.stock,
                                                       .subcategoryId = item.subcategory});
    row.isCombo = item.combo;
    row.acceptsExtras = item.extras;
    service().createProduct(row);
  }

  // Read from the database at each call, so it shows the stock and prices as they stand now. The
  // id must exist: value() throws on an empty result.
  Product product(const QString& id) { return service().getProduct(id).value(); }

  Customer customer(const QString& id, qint64 points, const QString& type = QStringLiteral("individual"),
                    double discountPct = 0) {
    sql::insert(database(), database().customers(),
                CustomersCompanion::insert({.id = id,
                                            .name = QStringLiteral("Client ") + id,
                                            .phone = QStringLiteral("0550") + id,
                                            .customerType = type,
                                            .discountPct = discountPct,
                                            .points = points,
                                            .totalSpent = 0.0,
                                            .createdAt = QDateTime::currentDateTime()}));
    return service().getCustomer(id).value();
  }

  void loadProducts() {
    bool loaded = false;
    pos->loadProducts([&] { loaded = true; });
    ASSERT_TRUE(waitUntil([&] { return loaded; }));
  }

  // Two levels of optional: the outer one says that the callback came, the inner one holds the
  // failure if there was one. Success sets `done` to an empty inner value, for which has_value()
  // is already true, so the wait ends either way.
  void enable(const QString& module, bool on = true) {
    std::optional<std::optional<QString>> done;
    features->setEnabled(module, on, [&](const std::optional<QString>& failure) { done = failure; });
    ASSERT_TRUE(waitUntil([&] { return done.has_value(); }));
  }

  // Adds one unit and lets the questions, answered by the script, and the reads behind them run.
  void tap(const QString& productId, const std::optional<QString>& variantId = std::nullopt) {
    pos->addToCart(product(productId), variantId ? std::optional(product(*variantId)) : std::nullopt);
    settle();
  }

  // Lets every background step and the UI-thread steps after it run.
  static void settle() {
    // A background step can post to the UI thread, whose handler may start another background
    // step. One round covers one such exchange, waiting for the workers first so that what they
    // posted is delivered in the same round; a chain of three exchanges needs three. Ten rounds
    // are a fixed bound, so a longer chain would not be finished on return.
    for (int round = 0; round < 10; ++round) {
      databaseThreads().waitForDone();
      QThreadPool::globalInstance()->waitForDone();
      QCoreApplication::processEvents();
    }
  }

  // Completes the sale and waits for its message.
  void sell(const QString& method = QStringLiteral("cash"), double received = 0, bool usePoints = false,
            const std::optional<QString>& tpe = std::nullopt) {
    // Counted before the sale starts, so a message sent straight from completeSale() is seen too.
    // Success and failure both end the wait: with one message so far, it ends at the second,
    // whichever kind it is. A refused sale thus returns normally, and the test checks which it
    // was. The arguments are in another order than completeSale() takes them.
    const size_t told = successes.size() + failures.size();
    pos->completeSale(method, tpe, usePoints, received);
    ASSERT_TRUE(waitUntil([&] { return successes.size() + failures.size() > told; }));
    settle();
  }

  // Sends the till's cart to the kitchen and holds it as an open bill; whether it was held.
  bool hold(app::PosController& till) {
    // Empty until the callback comes, which keeps "no answer yet" apart from "not held". The wait
    // uses EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns a value;
    // without an answer the result is false.
    std::optional<bool> held;
    till.sendToKitchenAndHold([&](bool done) { held = done; });
    EXPECT_TRUE(waitUntil([&] { return held.has_value(); }));
    settle();
    return held.value_or(false);
  }
  bool hold() { return hold(*pos); }

  // Nullopt for no sale and also for two or more, so a test that expects one sale fails as well
  // when it was stored twice.
  std::optional<Sale> onlySale() {
    const auto sales = sql::select(database(), database().sales());
    if (sales.size() != 1) return std::nullopt;
    return sales.front();
  }

  // Read through `this` by the service clock and by each till, so assigning it moves the time for
  // all of them at once. Rows written by customer() and signIn() take the computer's time instead.
  QDateTime now = QDateTime::currentDateTime();
  RecordingRawPrinter rawPrinter;
  std::unique_ptr<ApiService> api;
  std::unique_ptr<app::AuthController> auth;
  std::unique_ptr<ShopFeatures> features;
  std::unique_ptr<app::CashRegisterService> cashRegister;
  std::unique_ptr<printing::ReceiptPrinter> printer;
  std::unique_ptr<app::LoyaltyProgramme> loyalty;
  DebtRefreshService debtRefresh;
  RecordingFloor floor;
  ScriptedPrompts prompts;
  // Declared after the services, floor and prompts it refers to, since members are destroyed in
  // reverse order.
  std::unique_ptr<app::PosController> pos;
  std::vector<std::pair<QString, QString>> successes;
  std::vector<std::pair<QString, QString>> failures;

  // The last message of failure, none when there was none: a test that expects one fails cleanly.
  std::pair<QString, QString> lastFailure() const { return failures.empty() ? std::pair<QString, QString>() : failures.back(); }
};

}  // namespace zivora::test
