// The till's return dialog: a past sale found by its reference in any case, its display code or its number; the
// refusals under the field; its lines taken back into the active cart once, and what the cashier is told.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QStackedWidget>

#include "core/utils/background_failure.h"
#include "modules/pos/controllers/return_lookup.h"
#include "modules/pos/views/return_lookup_dialog.h"
#include "pos_fixture.h"
#include "support/commit_fault_executor.h"

namespace zivora {
namespace {

class ReturnLookupTest : public test::PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    if (HasFatalFailure()) return;
    translateBanners();
    add({.id = "a", .price = 120});
    add({.id = "b", .price = 45});
    loadProducts();
    window.resize(900, 700);
    test::showActive(window);
  }
  void TearDown() override {
    test::releaseScreens();
    PosTest::TearDown();
  }

  // A cash sale of those units of each product; its row.
  Sale sold(std::vector<std::pair<QString, int>> units) {
    for (const auto& [id, count] : units) {
      for (int i = 0; i < count; ++i) tap(id);
    }
    sell("cash", 10000);
    std::vector<Sale> sales = sql::select(database(), database().sales(), "ORDER BY ticket_number DESC", {});
    return sales.front();
  }

  // A dialog over the till's window, opened afresh as the till opens it.
  struct Opened {
    std::unique_ptr<app::ReturnLookup> lookup;
    app::ReturnLookupDialog* dialog;
  };
  Opened open() { return open(service(), *pos); }
  Opened open(DatabaseService& database, app::PosController& till) {
    auto lookup = std::make_unique<app::ReturnLookup>(database, till);
    auto* dialog = new app::ReturnLookupDialog(*lookup, &window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return {std::move(lookup), dialog};
  }

  // Types the text and presses Enter, as a scanner does; true once the search has answered.
  bool search(app::ReturnLookupDialog& dialog, app::ReturnLookup& lookup, const QString& text) {
    QLineEdit* input = dialog.findChild<QLineEdit*>();
    test::type(input, text);
    test::press(input, Qt::Key_Return);
    return test::waitUntil([&] { return !lookup.isLoading(); });
  }

  QWidget window;
};

TEST_P(ReturnLookupTest, ASaleIsFoundByReferenceCodeOrNumberAndRefusalsShowUnderTheField) {
  const Sale first = sold({{"a", 3}, {"b", 2}});
  const Sale second = sold({{"b", 1}});
  // The shop's day and month, which the till's clock reads, then the number.
  const QString code = now.toString("ddMM") + QStringLiteral("%1").arg(second.ticketNumber, 4, 10, QLatin1Char('0'));
  const struct {
    QString text;
    std::optional<qint64> ticket;
    QString error;
  } cases[] = {
      {"  " + first.reference.toLower() + " ", first.ticketNumber, ""},
      {first.reference, first.ticketNumber, ""},
      {code, second.ticketNumber, ""},
      {QString::number(second.ticketNumber), second.ticketNumber, ""},
      {"   ", std::nullopt, "Entrez un numéro de ticket ou une référence"},
      {" 4242 ", std::nullopt, "Introuvable: 4242"},
      {"abc'%", std::nullopt, "Introuvable: abc'%"},
      {"99999999999999999999999", std::nullopt, "Introuvable: 99999999999999999999999"},
  };
  for (const auto& c : cases) {
    auto [lookup, dialog] = open();
    ASSERT_TRUE(search(*dialog, *lookup, c.text));
    if (c.ticket) {
      ASSERT_TRUE(lookup->sale().has_value()) << c.text.toStdString();
      EXPECT_TRUE(test::shows(*dialog, QStringLiteral("Ticket #%1").arg(*c.ticket))) << c.text.toStdString();
      EXPECT_EQ(dialog->findChild<QStackedWidget*>()->currentIndex(), 1);
    } else {
      EXPECT_FALSE(lookup->sale().has_value()) << c.text.toStdString();
      EXPECT_TRUE(test::shows(*dialog, c.error)) << c.text.toStdString();
      EXPECT_TRUE(test::button(*dialog, "Rechercher")->isEnabled());
    }
    dialog->close();
  }

  auto [lookup, dialog] = open();
  ASSERT_TRUE(search(*dialog, *lookup, first.reference));
  EXPECT_TRUE(test::shows(*dialog, "Produit a"));
  EXPECT_TRUE(test::shows(*dialog, "3 x 120 DA"));
  EXPECT_TRUE(test::shows(*dialog, "360 DA"));
  EXPECT_TRUE(test::shows(*dialog, "Total: 450 DA — " + first.soldAt.toLocalTime().toString("dd/MM HH:mm")));
  test::tap(test::button(*dialog, "Autre ticket"));
  EXPECT_TRUE(test::waitUntil([&] { return dialog->findChild<QStackedWidget*>()->currentIndex() == 0; }));
  EXPECT_EQ(dialog->findChild<QLineEdit*>()->text(), first.reference) << "the text typed stays";
}

TEST_P(ReturnLookupTest, LinesGoBackIntoTheActiveCartOnceAndTheCashierIsTold) {
  const Sale sale = sold({{"a", 3}, {"b", 2}});
  pos->switchSession(1);
  {
    auto [lookup, dialog] = open();
    ASSERT_TRUE(search(*dialog, *lookup, sale.reference.toLower()));
    QPointer<app::ReturnLookupDialog> closing = dialog;
    test::tap(test::button(*dialog, "Tout retourner"));
    ASSERT_TRUE(test::waitUntil([&] { return closing.isNull(); })) << "every return closes the dialog";
  }
  EXPECT_TRUE(test::banners().contains("Retour ajouté: 5 article(s) ajouté(s) au panier")) << test::banners().join('|').toStdString();
  ASSERT_EQ(pos->sessions()[1].items.size(), 2u);
  EXPECT_EQ(pos->sessions()[1].items[0].quantity + pos->sessions()[1].items[1].quantity, -5);
  EXPECT_TRUE(pos->sessions()[0].items.empty());

  // The same line again, alone: nothing is left to take back while the cart holds it.
  auto [lookup, dialog] = open();
  ASSERT_TRUE(search(*dialog, *lookup, sale.reference));
  QPointer<app::ReturnLookupDialog> closing = dialog;
  test::tap(test::button(*dialog, "Retourner cet article"));
  ASSERT_TRUE(test::waitUntil([&] { return closing.isNull(); }));
  EXPECT_TRUE(test::banners().contains("Déjà repris: Ces articles ont déjà été retournés pour ce ticket."));
  EXPECT_EQ(pos->sessions()[1].items.size(), 2u);
}

TEST_P(ReturnLookupTest, EveryLineOfAProductSoldOnSeveralLinesGoesBack) {
  service().setSetting("cart_accumulate", "false");
  loadProducts();
  const Sale sale = sold({{"a", 2}, {"b", 1}});
  ASSERT_EQ(service().getSaleItems(sale.id).size(), 3u);
  auto [lookup, dialog] = open();
  ASSERT_TRUE(search(*dialog, *lookup, sale.reference));
  QPointer<app::ReturnLookupDialog> closing = dialog;
  test::tap(test::button(*dialog, "Tout retourner"));
  ASSERT_TRUE(test::waitUntil([&] { return closing.isNull(); }));
  EXPECT_TRUE(test::banners().contains("Retour ajouté: 3 article(s) ajouté(s) au panier"));
  EXPECT_EQ(pos->active().total(), -(2 * 120 + 45));
}

TEST_P(ReturnLookupTest, ADialogClosedWhileItsLinesAreReadTakesNothingBack) {
  const Sale sale = sold({{"a", 3}, {"b", 2}});
  pos->switchSession(1);
  auto [lookup, dialog] = open();
  ASSERT_TRUE(search(*dialog, *lookup, sale.reference));
  // As at the till, the lookup lives as long as its dialog.
  lookup.release()->setParent(dialog);
  test::tap(test::button(*dialog, "Tout retourner"));
  delete dialog;
  test::settle();
  EXPECT_TRUE(pos->sessions()[1].items.empty());
  EXPECT_FALSE(pos->active().isBusy());
}

// The till cannot weigh the lines: the database went out of reach once the ticket was found, or the cart is held
// while its sale is recorded. The dialog stays open and says which; "Déjà repris" is never said, nothing is added, and
// once the till can weigh them again the lines go back.
TEST_P(ReturnLookupTest, ALineTheTillCannotWeighKeepsTheDialogOpenAndSaysWhy) {
  const Sale sale = sold({{"a", 3}, {"b", 2}});
  std::shared_ptr<test::CommitFaultExecutor> executor;
  const std::unique_ptr<DatabaseService> cut = test::serviceWithCuts(store(), executor);
  ASSERT_TRUE(cut);
  const std::unique_ptr<app::PosController> till = makeTill(*cut);
  const struct {
    const char* name;
    std::function<void()> makeItSo;
    std::function<void()> undo;
    QString said;
  } cases[] = {
      {"the database out of reach", [&] { executor->goOutOfReach(); }, [&] { executor->reachAgain(); },
       BackgroundFailure::unreachable},
      {"the cart held while its sale is checked",
       [&] {
         till->addToCart(product("b"));
         settle();
         // The sale is stored but its commit gets no answer: the till holds the cart while it looks for it.
         executor->arm(test::CommitFaultExecutor::Fault::AfterCommitAndCheck);
         till->completeSale("cash", std::nullopt, false, 45);
         ASSERT_TRUE(test::waitUntil([&] { return till->isCheckingSale(till->activeIndex()); }));
       },
       [&] { ASSERT_TRUE(test::waitUntil([&] { return !till->isLocked(till->activeIndex()); })); },
       app::PosController::cartHeldBySale},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto [lookup, dialog] = open(*cut, *till);
    ASSERT_TRUE(search(*dialog, *lookup, sale.reference));
    const QStringList banners = test::banners();
    c.makeItSo();
    test::tap(test::button(*dialog, "Tout retourner"));
    ASSERT_TRUE(test::waitUntil([&] { return lookup->error().has_value(); }));
    EXPECT_EQ(*lookup->error(), c.said);
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays";
    EXPECT_TRUE(test::shows(*dialog, c.said));
    EXPECT_EQ(test::banners(), banners) << "no \"Déjà repris\"";
    EXPECT_TRUE(std::none_of(till->active().items.begin(), till->active().items.end(),
                             [](const app::CartItem& item) { return item.isReturn; }));

    c.undo();
    QPointer<app::ReturnLookupDialog> closing = dialog;
    test::tap(test::button(*dialog, "Tout retourner"));
    ASSERT_TRUE(test::waitUntil([&] { return closing.isNull(); }));
    EXPECT_TRUE(test::banners().contains("Retour ajouté: 5 article(s) ajouté(s) au panier"))
        << test::banners().join('|').toStdString();
    while (!till->active().items.empty()) till->removeFromCart(0);
  }
}

ZIVORA_ON_BOTH_ENGINES(ReturnLookupTest);

}  // namespace
}  // namespace zivora
