// The event order screens driven as a person would: the form's four checks in their order, then a whole order taken
// with its deposit, handed over with its balance, and both payments counted in the till's cash; an edit saved after
// another till's is refused, keeps what was typed beside the other till's changes, and saves over them next time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QListView>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QLayout>
#include <QSet>
#include <QToolButton>

#include "core/database/database_service.h"
#include "core/database/table_statements.h"
#include "core/services/service_container.h"
#include "core/translations/translation_service.h"
#include "modules/cash_register/controllers/cash_register_service.h"
#include "modules/cash_register/repositories/cash_summary_reader.h"
#include "modules/cash_register/views/open_cash_register_dialog.h"
#include "config/app_colors.h"
#include "modules/event_orders/controllers/event_order_form.h"
#include "modules/event_orders/controllers/event_orders_controller.h"
#include "modules/event_orders/repositories/event_order_repository.h"
#include "modules/event_orders/views/event_order_form_dialog.h"
#include "modules/event_orders/views/event_orders_page.h"
#include "support/control_looks.h"
#include "support/in_view.h"
#include "support/opened_service_fixture.h"
#include "support/page_theme.h"
#include "support/widget_helpers.h"
#include "widgets/stale_notice.h"

namespace zivora {
namespace {

// The form's articles show whole: a line that starts in the list's view ends in it, where the list rests and at
// every step as it scrolls to its end.
void expectArticlesWhole(const QWidget& form) {
  QScrollArea* list = nullptr;
  for (QScrollArea* area : form.findChildren<QScrollArea*>()) {
    for (const QLineEdit* edit : area->widget()->findChildren<QLineEdit*>()) {
      if (edit->text() == QStringLiteral("Pièce montée")) list = area;
    }
  }
  ASSERT_NE(list, nullptr);
  QScrollBar& scroll = *list->verticalScrollBar();
  for (int value = 0;; value = std::min(value + 10, scroll.maximum())) {
    scroll.setValue(value);
    const int edge = list->viewport()->height();
    for (const QWidget* line : list->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!line->isVisible()) continue;
      const int top = line->mapTo(list->viewport(), QPoint()).y();
      EXPECT_FALSE(top < edge && edge < top + line->height()) << "scrolled " << value;
    }
    if (value == scroll.maximum()) break;
  }
  scroll.setValue(0);
  // Tabbing from the first line into the next brings that line whole into view.
  QWidget* lines = list->widget();
  QLineEdit* first = nullptr;
  for (QLineEdit* edit : lines->findChildren<QLineEdit*>()) {
    if (edit->text() == QStringLiteral("Pièce montée")) first = edit;
  }
  ASSERT_NE(first, nullptr);
  // The line, among the list's lines, that holds `widget`; null outside the list.
  const auto lineOf = [lines](QWidget* widget) -> QWidget* {
    while (widget && widget->parentWidget() != lines) widget = widget->parentWidget();
    return widget;
  };
  QWidget* firstLine = lineOf(first);
  first->setFocus(Qt::TabFocusReason);
  const auto inNextLine = [&] {
    QWidget* line = lineOf(QApplication::focusWidget());
    return line && line != firstLine;
  };
  for (int press = 0; press < 8 && !inNextLine(); ++press) test::press(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(inNextLine());
  EXPECT_TRUE(test::wholeInView(*QApplication::focusWidget()));
  EXPECT_TRUE(test::wholeInView(*lineOf(QApplication::focusWidget())));
  scroll.setValue(0);
}

// The height at the bottom of the articles' list that shows no line while more lines follow below, as against the gap
// between two lines.
struct ListEnd {
  int blank = 0;
  int gap = 0;
};

ListEnd listEnd(const QScrollArea& list) {
  const QRect shown = list.viewport()->geometry();
  ListEnd end;
  int lastBottom = shown.top();
  bool more = false;
  int previousBottom = -1;
  for (const QWidget* line : list.widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!line->isVisible()) continue;
    const QRect at(line->mapTo(&list, QPoint()), line->size());
    if (previousBottom >= 0 && end.gap == 0) end.gap = at.top() - previousBottom;
    previousBottom = at.bottom() + 1;
    if (at.top() >= shown.top() && at.bottom() <= shown.bottom()) {
      lastBottom = std::max(lastBottom, at.bottom() + 1);
    } else if (at.top() >= shown.top()) {
      more = true;
    }
  }
  end.blank = more ? list.height() - lastBottom : 0;
  return end;
}

// The scroll area of the form's articles.
QScrollArea* articlesList(const QWidget& form) {
  for (QScrollArea* area : form.findChildren<QScrollArea*>()) {
    if (!area->widget()->findChildren<QLineEdit*>().isEmpty() && area->widget()->findChild<QToolButton*>()) return area;
  }
  return nullptr;
}

class EventOrdersPageTest : public test::OpenedServiceTest {
 protected:
  void SetUp() override {
    OpenedServiceTest::SetUp();
    ServiceContainer::instance().putPermanent<TranslationService>(
        [this] { return std::make_unique<TranslationService>(store()); });
  }

  void TearDown() override {
    page.reset();
    controller.reset();
    test::releaseScreens();
    ServiceContainer::instance().clear();
    OpenedServiceTest::TearDown();
  }

  void showPage(const QDateTime& now, AskRegisterOpening askOpening = {}, QSize size = {1280, 720}) {
    controller = std::make_unique<app::EventOrdersController>(service(), [now] { return now; });
    page = std::make_unique<app::EventOrdersPage>(
        *controller, app::EventOrderScreens{.database = service(),
                                            .userName = QStringLiteral("Samia"),
                                            .mayDeletePayments = true,
                                            .openLink = [this](const QUrl& link) { opened << link; },
                                            .askOpening = std::move(askOpening)});
    page->resize(size);
    test::showActive(*page);
    ASSERT_TRUE(test::waitUntil([this] { return !controller->isLoading(); }));
  }

  // An order of one cake of 5000 DA, due in two days, nothing paid.
  static app::EventOrderDraft cake() {
    app::EventOrderDraft draft;
    draft.customerName = QStringLiteral("Nadia");
    draft.dueAt = QDateTime::currentDateTime().addDays(2);
    draft.total = 5000;
    draft.lines = {{std::nullopt, QStringLiteral("Gâteau"), 1, 5000, std::nullopt}};
    return draft;
  }

  // The detail of the one order listed, once it shows the button `shown`; null when it does not.
  QDialog* openTheOrder(const QString& shown) {
    auto* list = page->findChild<QListView*>();
    if (!list || !test::waitUntil([&] { return list->isVisible() && list->model()->rowCount() == 1; })) return nullptr;
    test::tapAt(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
    QDialog* detail = test::topDialog();
    if (!detail || !test::waitUntil([&] { return test::button(*detail, shown) != nullptr; })) return nullptr;
    return detail;
  }

  std::unique_ptr<app::EventOrdersController> controller;
  std::unique_ptr<app::EventOrdersPage> page;
  QList<QUrl> opened;
};

TEST_P(EventOrdersPageTest, AnOrderTakenWithItsDepositIsHandedOverWithItsBalance) {
  openCashSession("s1", QDateTime::currentDateTime().addSecs(-3600));
  service().setActiveCashSessionId("s1");
  showPage(QDateTime::currentDateTime());
  EXPECT_TRUE(test::shows(*page, "Aucune commande ici"));

  test::tap(test::button(*page, "Nouvelle commande"));
  QDialog* form = test::topDialog();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Nouvelle commande client");
  const auto refusedWith = [&](const QString& message) {
    test::tap(test::button(*form, "Enregistrer"));
    test::settle();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(test::banners().contains("Commande: " + message)) << message.toStdString();
  };
  refusedWith("Indiquez le nom du client.");
  test::keyIn(test::field(*form, "Nom du client *"), "Nadia");
  refusedWith("Ajoutez au moins un article.");
  test::tap(test::button(*form, "Article libre"));
  ASSERT_TRUE(test::waitUntil([&] { return test::field(*form, "Prix unit.") != nullptr; }));
  refusedWith("Indiquez le prix total convenu.");
  test::keyIn(test::field(*form, "Prix unit."), "2500");
  QLineEdit* total = test::field(*form, "Total convenu (DA) *");
  EXPECT_EQ(total->text(), "2500") << "the total follows the articles";
  test::keyIn(test::field(*form, "Acompte versé (DA)"), "3000");
  refusedWith("L’acompte dépasse le total.");
  test::field(*form, "Acompte versé (DA)")->clear();
  test::keyIn(test::field(*form, "Acompte versé (DA)"), "1000");
  test::keyIn(test::field(*form, "Téléphone"), "0555 12 34 56");
  test::tap(test::button(*form, "Enregistrer"));
  ASSERT_TRUE(test::waitUntil([&] { return controller->orders().size() == 1 && !controller->isLoading(); }));
  EXPECT_TRUE(test::banners().contains("Commande: Commande enregistrée"));

  QDialog* detail = openTheOrder("Remettre et encaisser le solde");
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(test::shows(*detail, "1\u202F500 DA"));
  test::tap(test::button(*detail, "Confirmer au client"));
  ASSERT_TRUE(test::waitUntil([&] { return opened.size() == 1; }));
  EXPECT_TRUE(opened.front().toString().startsWith("https://wa.me/213555123456?text=Bonjour"));

  test::tap(test::button(*detail, "Remettre et encaisser le solde"));
  QDialog* question = test::topDialog(detail);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(test::field(*question, "Montant (DA)")->text(), "1500");
  test::tap(test::button(*question, "Encaisser et remettre"));
  ASSERT_TRUE(test::waitUntil([&] { return test::banners().contains("Commande: Commande remise au client"); }));
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*detail, "Livrée"); }));
  const QAbstractButton* add = test::button(*detail, "Ajouter un versement");
  EXPECT_TRUE(!add || !add->isVisible()) << "a delivered order takes no more payments";

  const CashSession session = sql::selectOne(database(), database().cashSessions(), "WHERE id = ?", {"s1"}).value();
  EXPECT_EQ(app::CashSummaryReader::read(database(), session, QDateTime::currentDateTime().addSecs(60)).orderCash, 2500);
  // The detail is rebuilt after each write and stays disabled while one runs.
  ASSERT_TRUE(test::waitUntil([&] {
    const QAbstractButton* close = test::button(*detail, "Fermer");
    return close && close->isVisible() && close->isEnabled();
  }));
  test::button(*detail, "Fermer")->click();
  ASSERT_TRUE(test::waitUntil([&] { return !controller->isLoading() && controller->shown().empty(); }))
      << "the delivered order leaves the open orders";
}

// The form was opened from the list; another till saved the order meanwhile: this save writes nothing, the form stays
// open with what was typed beside what the other till changed, and the next press saves over the order as it now is.
TEST_P(EventOrdersPageTest, AFormLeftOpenWhileAnotherTillSavedTheOrderKeepsWhatWasTypedAndSavesOverIt) {
  app::EventOrderDraft draft = cake();
  draft.customerPhone = QStringLiteral("0555 12 34 56");
  const QString id = app::EventOrderRepository(service(), QStringLiteral("Samia")).save(draft);
  showPage(QDateTime::currentDateTime());
  QDialog* detail = openTheOrder("Modifier");
  ASSERT_NE(detail, nullptr);
  test::tap(test::button(*detail, "Modifier"));
  QDialog* form = nullptr;
  ASSERT_TRUE(test::waitUntil([&] {
    form = test::topDialog();
    return form && form->windowTitle().startsWith("Modifier la commande") && test::field(*form, "Total convenu (DA) *");
  }));

  // The other till, within the same second: a new phone and a new total.
  DatabaseService otherTill(store());
  ASSERT_EQ(otherTill.initDb(), std::nullopt);
  app::EventOrderForm there(app::EventOrderRepository(otherTill, std::nullopt).find(id), QDateTime::currentDateTime());
  there.phone = QStringLiteral("0666 00 11 22");
  there.typeTotal(QStringLiteral("6000"));
  app::EventOrderRepository(otherTill, QStringLiteral("Karim")).save(there.draft());

  QLineEdit* total = test::field(*form, "Total convenu (DA) *");
  total->clear();
  test::keyIn(total, "5500");
  const QPointer<QDialog> open(form);
  const QPointer<StaleNotice> notice = form->findChild<StaleNotice*>();
  ASSERT_NE(notice, nullptr);
  test::tap(test::button(*form, "Enregistrer"));
  ASSERT_TRUE(test::waitUntil([&] { return !open || !open->isVisible() || notice->isVisible(); }));
  ASSERT_TRUE(open && open->isVisible()) << "the refused form stays open";
  EXPECT_TRUE(test::banners().contains("Commande: Cette commande a été modifiée sur une autre caisse : rien n’a été "
                                       "enregistré. Elle est maintenant « À préparer »."));
  EXPECT_TRUE(notice->text().contains("Téléphone : 0555 12 34 56 → 0666 00 11 22")) << notice->text().toStdString();
  EXPECT_TRUE(notice->text().contains("Total convenu : 5\u202F000,00 DA → 6\u202F000,00 DA"))
      << notice->text().toStdString();
  EXPECT_EQ(total->text(), "5500") << "what was typed stays";
  EXPECT_EQ(test::field(*form, "Téléphone")->text(), "0666 00 11 22") << "what was not typed follows the other till";
  EXPECT_EQ(app::EventOrderRepository(service(), std::nullopt).find(id)->order.total, 6000);

  ASSERT_TRUE(test::waitUntil([&] { return test::button(*form, "Enregistrer")->isEnabled(); }));
  test::tap(test::button(*form, "Enregistrer"));
  ASSERT_TRUE(test::waitUntil([&] { return !open || !open->isVisible(); }));
  EXPECT_TRUE(test::banners().contains("Commande: Commande modifiée"));
  const app::EventOrderView saved = app::EventOrderRepository(service(), std::nullopt).find(id).value();
  EXPECT_EQ(saved.order.total, 5500);
  EXPECT_EQ(saved.order.customerPhone, "0666 00 11 22");
  ASSERT_TRUE(test::waitUntil([&] {
    return !controller->isLoading() && controller->orders().size() == 1 && controller->orders()[0].order.total == 5500;
  })) << "the list is read again";
}

// Another till closed this till's cash session: the payment typed is refused as a sale is, stays typed, and the opening
// is asked over it; once the drawer is open again, the same press takes it into the new session.
TEST_P(EventOrdersPageTest, APaymentIntoASessionClosedOnAnotherTillWaitsForAnOpeningWithWhatWasTyped) {
  const std::optional<app::Cashier> user = app::Cashier{"u1", "Samia", "cashier"};
  app::CashRegisterService cashRegister(service(), store(), [&] { return user; });
  const CashSession closed = cashRegister.open(0, user);
  DatabaseService otherTill(store());
  ASSERT_EQ(otherTill.initDb(), std::nullopt);
  app::CashRegisterService otherRegister(otherTill, store(), [&] { return user; });
  ASSERT_TRUE(otherRegister.reload());
  otherRegister.close(std::nullopt, 0, 0, user);

  const app::EventOrderDraft draft = cake();
  const QString id = app::EventOrderRepository(service(), QStringLiteral("Samia")).save(draft);
  showPage(QDateTime::currentDateTime(), [&](QWidget* over) {
    app::OpenCashRegisterDialog::showAgainFor(
        over, app::OpenCashRegisterDialog::controllerOver(over, cashRegister, service()), {});
  });
  QDialog* detail = openTheOrder("Ajouter un versement");
  ASSERT_NE(detail, nullptr);
  test::tap(test::button(*detail, "Ajouter un versement"));
  QDialog* question = test::topDialog(detail);
  ASSERT_NE(question, nullptr);
  QLineEdit* amount = test::field(*question, "Montant (DA)");
  amount->clear();
  test::keyIn(amount, "2000");
  test::tap(test::button(*question, "Encaisser"));

  auto* opening = test::topDialog<app::OpenCashRegisterDialog>();
  ASSERT_NE(opening, nullptr) << "the opening is asked";
  EXPECT_TRUE(test::banners().contains("Commande: La caisse a été clôturée sur un autre poste : rien n’a été "
                                       "enregistré. Ouvrez la caisse puis réessayez."))
      << test::banners().join(" | ").toStdString();
  EXPECT_EQ(opening->parentWidget(), question) << "over what was typed";
  EXPECT_TRUE(question->isVisible());
  EXPECT_EQ(amount->text(), "2000");
  EXPECT_TRUE(app::EventOrderRepository(service(), std::nullopt).find(id)->payments.empty());
  EXPECT_EQ(cashRegister.current(), std::nullopt) << "the cash register was read again";

  test::tap(test::button(*opening, "Ouvrir"));
  const QPointer<QDialog> openingShown(opening);
  ASSERT_TRUE(test::waitUntil(
      [&] { return (!openingShown || !openingShown->isVisible()) && cashRegister.current().has_value(); }));
  test::tap(test::button(*question, "Encaisser"));
  const QPointer<QDialog> asked(question);
  ASSERT_TRUE(test::waitUntil([&] { return !asked || !asked->isVisible(); })) << "closed once stored";
  const app::EventOrderView view = app::EventOrderRepository(service(), std::nullopt).find(id).value();
  ASSERT_EQ(view.payments.size(), 1u);
  EXPECT_EQ(view.payments[0].amount, 2000);
  EXPECT_EQ(view.payments[0].cashSessionId, cashRegister.current()->id);
  EXPECT_NE(cashRegister.current()->id, closed.id);
}

// Thirty articles in the form on the till's small screen and on its wide one, in both languages: the form lies on the
// screen, nothing scrolls sideways, each article comes whole into the list as the focus reaches it, and the list
// never ends in a blank taller than the gap between two lines.
TEST_P(EventOrdersPageTest, ThirtyArticlesAreTypedWholeOnTheSmallScreenAndTheWideOne) {
  app::EventOrderDraft draft = cake();
  draft.lines.clear();
  for (int i = 1; i <= 30; ++i) {
    draft.lines.push_back({std::nullopt, QStringLiteral("Article %1").arg(i), 1, 100, std::nullopt});
  }
  draft.total = 3000;
  const QString id = app::EventOrderRepository(service(), QStringLiteral("Samia")).save(draft);
  const app::EventOrderView view = app::EventOrderRepository(service(), std::nullopt).find(id).value();
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    for (const QSize size : {QSize(800, 600), QSize(1280, 720)}) {
      SCOPED_TRACE((language + QStringLiteral(" %1x%2").arg(size.width()).arg(size.height())).toStdString());
      test::applyTheme(language);
      showPage(QDateTime::currentDateTime(), {}, size);
      ASSERT_TRUE(test::onScreenOfSize(*page, size))
          << "run with QT_QPA_PLATFORM=offscreen:configfile=tests/support/offscreen_screens.json";
      page->edit(view);
      auto* form = test::topDialog<app::EventOrderFormDialog>();
      ASSERT_NE(form, nullptr);
      test::settle();
      // As large as the screen at most, and placed on it (the frame around it is the window system's).
      const QRect screen = form->screen()->availableGeometry();
      EXPECT_TRUE(screen.size().expandedTo(form->size()) == screen.size()) << form->width() << "x" << form->height();
      EXPECT_TRUE(screen.contains(form->frameGeometry().topLeft()));
      for (const char* shown : {"Fermer", "Article libre", "Annuler", "Enregistrer"}) {
        EXPECT_TRUE(test::wholeInView(*test::button(*form, shown))) << shown;
      }
      for (const QScrollArea* area : form->findChildren<QScrollArea*>()) {
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << "no sideways scroll";
      }
      QScrollArea* list = articlesList(*form);
      ASSERT_NE(list, nullptr);
      QWidget* lines = list->widget();
      EXPECT_EQ(list->verticalScrollBar()->value(), 0);
      // Tabbed from the first article's name through every article.
      QLineEdit* first = test::field(*form, QStringLiteral("Désignation"));
      ASSERT_NE(first, nullptr);
      first->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
      QSet<const QWidget*> reached;
      for (int press = 0; press < 300 && lines->isAncestorOf(QApplication::focusWidget()); ++press) {
        QWidget* focused = QApplication::focusWidget();
        const QWidget* line = focused;
        while (line->parentWidget() != lines) line = line->parentWidget();
        reached.insert(line);
        EXPECT_TRUE(test::wholeInView(*line)) << "line " << lines->layout()->indexOf(line) << " at "
                                              << focused->accessibleName().toStdString();
        const ListEnd end = listEnd(*list);
        EXPECT_LE(end.blank, end.gap) << "line " << lines->layout()->indexOf(line);
        test::press(focused, Qt::Key_Tab);
        QApplication::processEvents();
      }
      EXPECT_EQ(reached.size(), 30u);
      form->reject();
      test::releaseScreens();
      page.reset();
      controller.reset();
    }
  }
}

TEST_P(EventOrdersPageTest, PicturesInFrenchAndArabic) {
  const QDateTime now(QDate(2026, 12, 14), QTime(10, 0));
  const app::EventOrderRepository repository(service(), QStringLiteral("Samia"), [now] { return now; });
  const struct {
    const char* name;
    const char* type;
    QDateTime due;
    double total;
    double deposit;
    bool delivery;
  } orders[] = {{"Nadia Benali", "Mariage", QDateTime(QDate(2026, 12, 14), QTime(16, 0)), 18500, 5000, true},
                {"Karim Haddad", "Anniversaire", QDateTime(QDate(2026, 12, 15), QTime(11, 30)), 4200, 4200, false},
                {"Lina Saïdi", nullptr, QDateTime(QDate(2026, 12, 12), QTime(9, 0)), 2600, 1000, false},
                {"Omar Kaci", "Entreprise", QDateTime(QDate(2026, 12, 20), QTime(12, 0)), 36000, 10000, true}};
  for (const auto& o : orders) {
    app::EventOrderDraft draft;
    draft.customerName = QString::fromUtf8(o.name);
    draft.eventType = o.type ? std::optional(QString::fromUtf8(o.type)) : std::nullopt;
    draft.customerPhone = QStringLiteral("0555 12 34 56");
    draft.dueAt = o.due;
    draft.delivery = o.delivery;
    draft.total = o.total;
    draft.deposit = o.deposit;
    draft.lines = {{std::nullopt, QStringLiteral("Pièce montée"), 1, o.total * 0.7, std::nullopt},
                   {std::nullopt, QStringLiteral("Plateau de gâteaux"), 3, o.total * 0.1, std::nullopt}};
    repository.save(draft);
  }
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    test::applyTheme(language);
    showPage(now);
    const QImage picture =
        test::pagePicture(*page, "ZIVORA_EVENT_ORDER_SCREENSHOTS", QStringLiteral("event-orders-%1.png").arg(language));
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(1280, 720));
    auto* list = page->findChild<QListView*>();
    test::tapAt(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
    QDialog* detail = test::topDialog();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return test::button(*detail, "Modifier") != nullptr; }));
    test::settle();
    test::dialogPicture(*page, *detail, "ZIVORA_EVENT_ORDER_SCREENSHOTS", QStringLiteral("event-order-%1.png").arg(language));
    // The late order's status is a chip as tall as its text in the header band, not a block.
    const QLabel* late = test::visibleFirst(detail->findChildren<QLabel*>(),
                                            [](const QLabel& label) { return label.text() == QStringLiteral("En retard"); });
    ASSERT_NE(late, nullptr);
    const QWidget& chip =
        late->parentWidget()->inherits("zivora::TintedChip") ? *late->parentWidget() : static_cast<const QWidget&>(*late);
    EXPECT_LE(chip.height(), chip.sizeHint().height());
    EXPECT_LT(chip.height(), 40);
    // Its word stands on the chip's white, not on the band's violet.
    EXPECT_LT(test::shareOf(chip, AppColors::primary), 0.05);
    test::tap(test::button(*detail, "Modifier"));
    QDialog* form = test::topDialog(detail);
    ASSERT_NE(form, nullptr);
    test::settle();
    // Every dialog fits the screen it opens on.
    EXPECT_LE(form->height(), page->screen()->availableGeometry().height());
    test::dialogPicture(*page, *form, "ZIVORA_EVENT_ORDER_SCREENSHOTS", QStringLiteral("event-order-form-%1.png").arg(language));
    expectArticlesWhole(*form);
    // The way out is the secondary button, the action filled; "Article libre" shows its violet plus.
    EXPECT_FALSE(test::drawnFilled(*test::button(*form, "Annuler")));
    EXPECT_TRUE(test::drawnFilled(*test::button(*form, "Enregistrer")));
    EXPECT_FALSE(test::drawnFilled(*test::button(*form, "Article libre")));
    // Saved meanwhile on another till: what was typed stays beside what the other till changed.
    DatabaseService otherTill(store());
    ASSERT_EQ(otherTill.initDb(), std::nullopt);
    const QString id = qobject_cast<app::EventOrderFormDialog*>(form)->form().edited()->order.id;
    app::EventOrderForm there(app::EventOrderRepository(otherTill, std::nullopt).find(id), now);
    there.phone = QStringLiteral("0666 00 11 22");
    there.typeTotal(language == QLatin1String("fr") ? QStringLiteral("2900") : QStringLiteral("3100"));
    app::EventOrderRepository(otherTill, QStringLiteral("Karim"), [now] { return now; }).save(there.draft());
    test::keyIn(test::field(*form, "Total convenu (DA) *"), "0");
    test::tap(test::button(*form, "Enregistrer"));
    ASSERT_TRUE(test::waitUntil([&] { return form->findChild<StaleNotice*>()->isVisible(); }));
    test::settle();
    test::dialogPicture(*page, *form, "ZIVORA_EVENT_ORDER_SCREENSHOTS",
                        QStringLiteral("event-order-form-refused-%1.png").arg(language));
    form->reject();
    test::releaseScreens();
    page.reset();
    controller.reset();

    // The same order in the form on the small screen.
    test::applyTheme(language);
    showPage(now, {}, QSize(800, 600));
    ASSERT_TRUE(test::onScreenOfSize(*page, {800, 600}))
        << "run with QT_QPA_PLATFORM=offscreen:configfile=tests/support/offscreen_screens.json";
    page->edit(controller->shown().front());
    form = test::topDialog(page.get());
    ASSERT_NE(form, nullptr);
    test::settle();
    const QImage small = test::dialogPicture(*page, *form, "ZIVORA_EVENT_ORDER_SCREENSHOTS",
                                             QStringLiteral("event-order-form-%1-800x600.png").arg(language));
    EXPECT_EQ(small.size() / small.devicePixelRatio(), QSize(800, 600));
    expectArticlesWhole(*form);
    form->reject();
    test::releaseScreens();
    page.reset();
    controller.reset();
  }
}

// The screens run on SQLite; the storage beneath them runs on both engines in the service tests.
INSTANTIATE_TEST_SUITE_P(Engines, EventOrdersPageTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
