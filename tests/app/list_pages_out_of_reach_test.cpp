// The list pages as the program makes them, on both engines, when the database goes out of reach while they show their
// rows: a page whose reading fails says so in French, keeps the rows it showed, and its area logs the engine's words.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "app/app_bindings.h"
#include "app/areas.h"
#include "core/database/app_database.h"
#include "core/database/table_statements.h"
#include "core/services/service_container.h"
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
#include "support/out_of_reach_till.h"
#include "support/widget_helpers.h"

namespace zivora::app {
namespace {

const QString outOfReach =
    QStringLiteral("Base de données injoignable : vérifiez le réseau et le serveur, puis réessayez.");

// What the page shows: its visible labels and the cells of its visible lists.
QString shownText(const QWidget& page) {
  QStringList texts;
  for (const QLabel* label : page.findChildren<QLabel*>()) {
    if (label->isVisibleTo(&page)) texts << label->text();
  }
  for (const QAbstractItemView* view : page.findChildren<QAbstractItemView*>()) {
    const QAbstractItemModel* model = view->model();
    if (!view->isVisibleTo(&page) || !model) continue;
    for (int row = 0; row < model->rowCount(); ++row) {
      for (int column = 0; column < model->columnCount(); ++column) {
        texts << model->index(row, column).data().toString();
      }
    }
  }
  return texts.join(u'\n');
}

// The page's own controller, else the one the program keeps for it.
template <typename Controller>
Controller& controllerOf(QWidget* page) {
  if (auto* own = page->findChild<Controller*>()) return *own;
  return ServiceContainer::instance().find<Controller>();
}

QWidget* makePage(ShellPage shown) {
  for (const Area& area : areas()) {
    if (area.page == shown && area.makePage) return area.makePage(ServiceContainer::instance());
  }
  return nullptr;
}

class ListPagesOutOfReachTest : public test::OutOfReachTill {
 protected:
  void SetUp() override {
    OutOfReachTill::SetUp();
    if (HasFatalFailure()) return;
    AppBindings::install(services());
    const QDateTime now = QDateTime::currentDateTime();
    const AppDatabase& db = *database->db();
    sql::insert(db, db.products(),
                ProductsCompanion::insert({.id = "p1", .type = "simple", .name = "Farine Zéphyr",
                                           .slug = "farine-zephyr", .isVariable = false, .stock = 3,
                                           .warehouseStock = 3}));
    SalesCompanion sale = SalesCompanion::insert({.id = "s1", .reference = "REF00001", .ticketNumber = 1,
                                                  .total = 250.0, .discount = 0.0, .paymentMethod = "cash",
                                                  .soldAt = now, .pointsEarned = 0, .pointsRedeemed = 0,
                                                  .discountFromPoints = 0.0});
    sale.processedByName = QStringLiteral("Samia Zéphyr");
    sql::insert(db, db.sales(), sale);
    ReturnsCompanion taken =
        ReturnsCompanion::insert({.id = "r1", .ticketNumber = 1, .total = 100.0, .returnedAt = now});
    taken.returnType = QStringLiteral("refund");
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget window;
    window.resize(1280, 720);
    auto* layout = new QVBoxLayout(&window);
    QWidget* page = makePage(c.page);
    ASSERT_NE(page, nullptr);
    layout->addWidget(page);
    test::showActive(window);
    ASSERT_TRUE(waitUntil([&] { return shownText(*page).contains(c.row); })) << shownText(*page).toStdString();
    test::settle();

    goOutOfReach();
    const test::LogCapture log;
    c.reload(page);
    const auto saysSo = [&] {
      return std::ranges::any_of(test::banners(), [](const QString& banner) { return banner.endsWith(outOfReach); });
    };
    EXPECT_TRUE(waitUntil(saysSo)) << test::banners().join(u'|').toStdString();
    test::settle();
    EXPECT_TRUE(shownText(*page).contains(c.row)) << "the rows shown stay";
    const QStringList lines = log.linesStartingWith(c.logged + QStringLiteral(" failed: "));
    EXPECT_TRUE(std::ranges::any_of(lines, [&](const QString& line) { return line.contains(engineWords()); }))
        << log.lines().join(u'\n').toStdString();
    connection->reachAgain();
  }
}

ZIVORA_ON_BOTH_ENGINES(ListPagesOutOfReachTest);

}  // namespace
}  // namespace zivora::app
