// The list pages as the program makes them, on both engines, when the database goes out of reach: a page whose reading
// fails while it shows its rows says so in French, keeps them, and its area logs the engine's words; a page visited
// again out of reach shows the rows its controller kept, or says why it lists nothing, never that there is nothing.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/app_bindings.h"
#include "app/areas.h"
#include "app/shell/shell_page_factory.h"
#include "core/database/app_database.h"
#include "core/database/table_statements.h"
#include "core/services/service_container.h"
#include "core/services/shell_hooks.h"
#include "modules/customers/controllers/customers_controller.h"
#include "modules/dashboard/controllers/dashboard_controller.h"
#include "modules/expenses/controllers/expenses_controller.h"
#include "modules/products/controllers/product_list_controller.h"
#include "modules/returns/controllers/return_controller.h"
#include "modules/sales_history/controllers/sales_controller.h"
#include "modules/staff/controllers/staff_controller.h"
#include "modules/stock/controllers/stock_controller.h"
#include "modules/suppliers/controllers/suppliers_controller.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/one_date.h"
#include "support/out_of_reach_till.h"
#include "support/widget_helpers.h"

namespace zivora::app {
namespace {

// Looked for in two places: at the end of a banner when a shown page fails to reload, and in the
// page's own text when it is visited again.
const QString outOfReach =
    QStringLiteral("Base de données injoignable : vérifiez le réseau et le serveur, puis réessayez.");

// What the page shows: its visible labels and the cells of its visible lists.
QString shownText(const QWidget& page) {
  QStringList texts;
  for (const QLabel* label : page.findChildren<QLabel*>()) {
    // Visibility is asked relative to the page, so a label hidden inside it, such as the notice of
    // an empty list, is left out whatever the state of the window around it.
    if (label->isVisibleTo(&page)) texts << label->text();
  }
  for (const QAbstractItemView* view : page.findChildren<QAbstractItemView*>()) {
    const QAbstractItemModel* model = view->model();
    if (!view->isVisibleTo(&page) || !model) continue;
    for (int row = 0; row < model->rowCount(); ++row) {
      for (int column = 0; column < model->columnCount(); ++column) {
        // This is the display role. Text that a delegate draws from other roles is not collected,
        // so a row searched for must appear in a label or in this role.
        texts << model->index(row, column).data().toString();
      }
    }
  }
  // The line break keeps neighbouring texts apart, so a searched phrase cannot be matched by the
  // end of one cell and the start of the next.
  return texts.join(u'\n');
}

// The page's own controller, else the one the program keeps for it.
template <typename Controller>
Controller& controllerOf(QWidget* page) {
  // The page is searched first because a controller that is its child is the one whose rows it
  // shows. The container is asked only when there is no such child, which requires the bindings to
  // be installed.
  if (auto* own = page->findChild<Controller*>()) return *own;
  return ServiceContainer::instance().find<Controller>();
}

// The page comes back without a parent and may be null; the caller has to give it an owner.
QWidget* makePage(ShellPage shown) { return ShellPageFactory(areas(), ServiceContainer::instance()).create(shown); }

// A page made in a window of a till's size, shown.
struct ShownPage {
  // Adding the page to the window's layout makes the window its parent, so the pointer below is
  // valid only as long as this window lives.
  std::unique_ptr<QWidget> window;
  QWidget* page = nullptr;
};

ShownPage showPage(ShellPage shown) {
  ShownPage made{std::make_unique<QWidget>(), makePage(shown)};
  made.window->resize(1280, 720);
  auto* layout = new QVBoxLayout(made.window.get());
  // With no page the window is still shown, empty, and the null pointer is left for the test to
  // report.
  if (made.page) layout->addWidget(made.page);
  test::showActive(*made.window);
  return made;
}

// SetUp gives each list a row to show while the database answers. The tests then show a page in
// reach through showingRow(), cut the connection, and compare what the page says afterwards.
class ListPagesOutOfReachTest : public test::OutOfReachTill {
 protected:
  void SetUp() override {
    OutOfReachTill::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so without this return the
    // lines below would use a database that may not be there.
    if (HasFatalFailure()) return;
    AppBindings::install(services());
    // The tables page hands a filled cart to the till through the shell's hooks.
    services().putPermanent<ShellHooks>([] { return std::make_unique<ShellHooks>(); });
    // One instant serves all the rows, so the sale, the return and the expense cannot fall on
    // different days while they are being inserted.
    const QDateTime now = QDateTime::currentDateTime();
    const AppDatabase& db = *database->db();
    // Each seeded name pairs its own first word with "Zéphyr", so finding "Farine Zéphyr" or
    // "Samia Zéphyr" in a page's text proves that this very row was read.
    sql::insert(db, db.products(),
                ProductsCompanion::insert({.id = "p1", .type = "simple", .name = "Farine Zéphyr",
                                           .slug = "farine-zephyr", .isVariable = false, .stock = 3,
                                           .warehouseStock = 3}));
    SalesCompanion sale = SalesCompanion::insert({.id = "s1", .reference = "REF00001", .ticketNumber = 1,
                                                  .total = 250.0, .discount = 0.0, .paymentMethod = "cash",
                                                  .soldAt = now, .pointsEarned = 0, .pointsRedeemed = 0,
                                                  .discountFromPoints = 0.0});
    // The seller's name is what the sales history and dashboard cases search for, as the sale has
    // no other name to show.
    sale.processedByName = QStringLiteral("Samia Zéphyr");
    sql::insert(db, db.sales(), sale);
    ReturnsCompanion taken =
        ReturnsCompanion::insert({.id = "r1", .ticketNumber = 1, .total = 100.0, .returnedAt = now});
    taken.returnType = QStringLiteral("refund");
    // A different name from the seller's on the same ticket, so the returns page cannot pass by
    // showing the sale.
    taken.processedByName = QStringLiteral("Yacine Zéphyr");
    sql::insert(db, db.returns(), taken);
    sql::insert(db, db.expenses(),
                ExpensesCompanion::insert({.id = "e1", .label = "Loyer Zéphyr", .type = "rent", .amount = 500.0,
                                           .expenseDate = now, .createdAt = now}));
    sql::insert(db, db.staff(),
                StaffCompanion::insert({.id = "st1", .name = "Nadia Zéphyr", .baseSalary = 30000.0, .isActive = true,
                                        .hireDate = now, .createdAt = now}));
    database->saveCustomer(CustomersCompanion::insert(
        {.id = "c1", .name = "Karim Zéphyr", .phone = "0550", .points = 0, .totalSpent = 0.0, .createdAt = now}));
    database->saveSupplier(
        SuppliersCompanion::insert({.id = "f1", .name = "Fournil Zéphyr", .phone = "021", .createdAt = now}));
    // The debt refers to customer "c1", saved just before, and repeats the name because the
    // customers page and the debts page are both searched for "Karim Zéphyr".
    database->saveCustomerDebt(CustomerDebtsCompanion::insert({.id = "cd1", .customerId = "c1",
                                                               .customerName = "Karim Zéphyr", .amount = 900.0,
                                                               .isPaid = false, .dueDate = now, .createdAt = now}));
    database->saveSupplierDebt(SupplierDebtsCompanion::insert({.id = "sd1", .supplierId = "f1",
                                                               .supplierName = "Fournil Zéphyr", .amount = 700.0,
                                                               .isPaid = false, .dueDate = now, .createdAt = now}));
    sql::insert(db, db.rentals(),
                RentalsCompanion::insert({.id = "l1", .reference = "L-0001", .customerName = "Amel Zéphyr",
                                          .startDate = now, .dueDate = now.addDays(3), .status = "ongoing",
                                          .totalPrice = 1200.0, .createdAt = now, .updatedAt = now}));
    sql::insert(db, db.eventOrders(),
                EventOrdersCompanion::insert({.id = "o1", .reference = "C-0001", .customerName = "Inès Zéphyr",
                                              .dueAt = now.addDays(2), .total = 3000.0, .createdAt = now,
                                              .updatedAt = now}));
    sql::insert(db, db.rawMaterials(),
                RawMaterialsCompanion::insert({.id = "m1", .name = "Sucre Zéphyr", .createdAt = now}));
    // With one table present, the tables page has a reason to show its hint about touching a table
    // instead of the invitation to create some; the test uses those two texts as its row and its
    // empty notice.
    sql::insert(db, db.diningTables(), DiningTablesCompanion::insert({.id = "t1", .name = "Table Zéphyr"}));
  }

  // The pages list the sales of the day, and the expenses of the month, that the computer's clock reads when they are
  // made: the sale, the return and the expense are moved to the present, the day a page about to be made reads.
  void moveToThePresent() const {
    const QDateTime now = QDateTime::currentDateTime();
    // The updates have no WHERE clause because these tables hold just the rows seeded by SetUp.
    // They need a database in reach, so this must run before goOutOfReach() or after reachAgain().
    SqlExecutor& executor = database->db()->executor();
    executor.execute(QStringLiteral("UPDATE sales SET sold_at = ?"), {now});
    executor.execute(QStringLiteral("UPDATE returns SET returned_at = ?"), {now});
    executor.execute(QStringLiteral("UPDATE expenses SET expense_date = ?"), {now});
  }

  // The page made (and given the reload the shell starts at a visit) and showing the row, made again on the new day
  // when the day turned meanwhile.
  ShownPage showingRow(ShellPage shown, const QString& row, bool& showsRow,
                       const std::function<void(QWidget*)>& reload = {}) const {
    ShownPage made;
    // The flag is handed out apart from the page, so a test whose row never appeared still has the
    // page and can print what it showed instead.
    showsRow = test::readOnOneDate([&](QDate) {
      // The dates move before the page is made, since a page that reads the current day as it is
      // built would otherwise miss rows dated to the day before.
      moveToThePresent();
      // On a second attempt this assignment destroys the earlier window together with its page.
      made = showPage(shown);
      if (made.page && reload) reload(made.page);
      // A null page ends the attempt at once instead of waiting for text that cannot come.
      return made.page && waitUntil([&] { return shownText(*made.page).contains(row); });
    });
    return made;
  }
};

TEST_P(ListPagesOutOfReachTest, APageWhoseReadingFailsSaysSoAndKeepsItsRows) {
  using Reload = std::function<void(QWidget*)>;
  const struct {
    const char* name;
    ShellPage page;
    QString row;
    Reload reload;
    QString logged;
  } cases[] = {
      {"products", ShellPage::Products, "Farine Zéphyr",
       [](QWidget* page) { controllerOf<ProductListController>(page).load(); }, "[PRODUCTS] Reading the products"},
      {"sales history", ShellPage::SalesHistory, "Samia Zéphyr",
       [](QWidget* page) { controllerOf<SalesController>(page).loadSales(); }, "[SALES] Reading the sales"},
      {"stock", ShellPage::Stock, "Farine Zéphyr",
       [](QWidget* page) { controllerOf<StockController>(page).loadStocks(); }, "[STOCK] Loading the stock"},
      {"expenses", ShellPage::Expenses, "Loyer Zéphyr",
       [](QWidget* page) { controllerOf<ExpensesController>(page).load(); }, "[EXPENSES] Loading the expenses"},
      {"staff", ShellPage::Staff, "Nadia Zéphyr", [](QWidget* page) { controllerOf<StaffController>(page).load(); },
       "[STAFF] Loading the employees"},
      {"returns", ShellPage::Returns, "Yacine Zéphyr",
       [](QWidget* page) { controllerOf<ReturnController>(page).loadReturns(); }, "[RETURNS] Reading the returns"},
      {"dashboard", ShellPage::Dashboard, "Samia Zéphyr",
       [](QWidget* page) { controllerOf<DashboardController>(page).loadStats(); }, "[DASHBOARD] Loading the figures"},
      {"customers", ShellPage::Customers, "Karim Zéphyr",
       [](QWidget* page) { controllerOf<CustomersController>(page).load(); }, "[CUSTOMERS] Reading the list"},
      {"suppliers", ShellPage::Suppliers, "Fournil Zéphyr",
       [](QWidget* page) { controllerOf<SuppliersController>(page).load(); }, "[SUPPLIERS] Reading the list"},
  };
  // Each case goes from in reach to out of reach and back, and the names of the cases appear in
  // the failure messages through SCOPED_TRACE.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool showsRow = false;
    // No reload is passed here: the page has to read its rows by itself when it is made and shown.
    const ShownPage shown = showingRow(c.page, c.row, showsRow);
    QWidget* page = shown.page;
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(showsRow) << shownText(*page).toStdString();
    // The page settles before the cut, so the failure seen next belongs to the reload and not to a
    // first reading caught halfway.
    test::settle();

    goOutOfReach();
    // Made anew for each case, so a line logged by an earlier area cannot satisfy this one.
    const test::LogCapture log;
    c.reload(page);
    const auto saysSo = [&] {
      // Only the end of the banner is compared, so a title in front of the message does not
      // matter.
      return std::ranges::any_of(test::banners(), [](const QString& banner) { return banner.endsWith(outOfReach); });
    };
    EXPECT_TRUE(waitUntil(saysSo)) << test::banners().join(u'|').toStdString();
    test::settle();
    // Checked after the failure has been announced and the page has settled: a reload that emptied
    // the list before reading would have lost the row by now.
    EXPECT_TRUE(shownText(*page).contains(c.row)) << "the rows shown stay";
    // The prefix ties the failure to its area and action, for instance "[SALES] Reading the sales
    // failed: ". The same line must also hold the engine's own words, which are asked of the
    // fixture because the test runs on two engines.
    const QStringList lines = log.linesStartingWith(c.logged + QStringLiteral(" failed: "));
    EXPECT_TRUE(std::ranges::any_of(lines, [&](const QString& line) { return line.contains(engineWords()); }))
        << log.lines().join(u'\n').toStdString();
    // The next case begins by updating dates in this database, so the connection has to be back
    // before the loop goes on.
    connection->reachAgain();
  }
}

TEST_P(ListPagesOutOfReachTest, APageVisitedAgainOutOfReachSaysWhyItListsNothing) {
  using Reload = std::function<void(QWidget*)>;
  // A function that does nothing, not an empty std::function: c.reload is called without a test
  // further down, and calling an empty one throws std::bad_function_call.
  const Reload none = [](QWidget*) {};
  const struct {
    const char* name;
    ShellPage page;
    // What the page shows of its rows, and what it shows when there is none.
    QString row;
    // For the stock movements and the cash register closings SetUp inserts nothing, so this notice
    // would be true while the database answers. Out of reach the page cannot know that, and must
    // not say it.
    QString empty;
    // The reload the shell starts at a visit, for a page whose controller outlives it.
    Reload reload;
  } cases[] = {
      {"customers", ShellPage::Customers, "Karim Zéphyr", "Aucun client", none},
      {"customer debts", ShellPage::CustomerDebts, "Karim Zéphyr", "Aucune dette client", none},
      {"suppliers", ShellPage::Suppliers, "Fournil Zéphyr", "Aucun fournisseur", none},
      {"supplier debts", ShellPage::SupplierDebts, "Fournil Zéphyr", "Aucune dette fournisseur", none},
      {"staff", ShellPage::Staff, "Nadia Zéphyr", "Aucun employé", none},
      {"expenses", ShellPage::Expenses, "Loyer Zéphyr", "Aucune charge sur cette période.", none},
      {"rentals", ShellPage::Rentals, "Amel Zéphyr", "Aucune location ici.", none},
      {"event orders", ShellPage::EventOrders, "Inès Zéphyr", "Aucune commande ici", none},
      {"raw materials", ShellPage::RawMaterials, "Sucre Zéphyr",
       "Aucun article. Ajoutez vos matières premières : farine, sucre, beurre, gobelets…", none},
      {"tables", ShellPage::Tables,
       "Touchez une table libre pour prendre la commande, une table occupée pour reprendre sa note.",
       "Créez vos tables pour suivre la salle.", none},
      {"cash register", ShellPage::CashRegister, "Clôtures précédentes", "Aucune clôture pour l’instant.", none},
      {"products", ShellPage::Products, "Farine Zéphyr", "Aucun produit", none},
      {"sales history", ShellPage::SalesHistory, "Samia Zéphyr", "Aucune vente",
       [](QWidget* page) { controllerOf<SalesController>(page).loadSales(); }},
      {"returns", ShellPage::Returns, "Yacine Zéphyr", "Aucun retour enregistré",
       [](QWidget* page) { controllerOf<ReturnController>(page).loadReturns(); }},
      {"stock", ShellPage::Stock, "Farine Zéphyr", "Aucun mouvement",
       [](QWidget* page) {
         // The two lists of the stock page are read separately. The notice checked for this case,
         // "Aucun mouvement", belongs to the movements, so loading the stocks alone would not try
         // it.
         controllerOf<StockController>(page).loadStocks();
         controllerOf<StockController>(page).loadMovements();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The inner block destroys the first window and its page before the cut, so rows seen at the
      // second visit can come only from what outlives the page, such as a controller kept in the
      // container.
      bool showsRow = false;
      const ShownPage first = showingRow(c.page, c.row, showsRow, c.reload);
      ASSERT_NE(first.page, nullptr);
      EXPECT_TRUE(showsRow) << shownText(*first.page).toStdString();
      test::settle();
    }

    goOutOfReach();
    // showPage() is used directly because showingRow() first writes the new dates, which needs a
    // database in reach.
    const ShownPage again = showPage(c.page);
    ASSERT_NE(again.page, nullptr);
    c.reload(again.page);
    EXPECT_TRUE(waitUntil([&] {
      const QString shown = shownText(*again.page);
      // Either outcome is right: a controller that outlived the first page may still have its
      // rows, while one made with the new page has nothing to show but the reason.
      return shown.contains(c.row) || shown.contains(outOfReach);
    })) << shownText(*again.page).toStdString();
    // The wait above can end early. The cash register's searched text is a heading, which may be
    // there before the reading has failed, so the page settles before the empty notice is looked
    // for.
    test::settle();
    const QString shown = shownText(*again.page);
    EXPECT_FALSE(shown.contains(c.empty)) << shown.toStdString();
    again.window->close();
    connection->reachAgain();
  }
}

// A TEST_P suite runs only once it is instantiated; this line gives both tests above their
// engines.
ZIVORA_ON_BOTH_ENGINES(ListPagesOutOfReachTest);

}  // namespace
}  // namespace zivora::app
