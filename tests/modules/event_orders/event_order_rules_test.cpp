// What an event order shows at a given moment, the form's rules before anything is written, and the message to the
// customer: plain logic, no database.
#include <gtest/gtest.h>

#include "core/utils/chat_link.h"
#include "core/utils/left_to_right.h"
#include "modules/event_orders/controllers/event_order_form.h"
#include "modules/event_orders/controllers/event_order_message.h"
#include "modules/event_orders/controllers/event_order_status.h"
#include "support/direction_marks.h"
#include "support/pinned_time_zone.h"
#include "support/reading_checks.h"

namespace zivora {
namespace {

using app::EventOrderForm;
using app::EventOrderRepository;
using app::EventOrderStatus;
using app::EventOrderView;

// Checks the rules of event orders on objects built in memory, from what a view shows to what the
// form accepts and what the customer is told. orderDue makes the order that the view, message and
// editing tests start from, with one payment per amount given and no articles, so a test adds its
// own. The view's tests pass the current time in, which keeps the day rules independent of the
// real clock. The form's tests type into it, then read check() for the refusal and draft() for
// what would be saved. When another till has changed the order, rebase() lists the differences and
// moves the form to the fresh version.
EventOrderView orderDue(const QDateTime& dueAt, const QString& status = QStringLiteral("pending"), double total = 1000,
                        std::vector<double> payments = {}) {
  EventOrderView view;
  view.order.id = QStringLiteral("o1");
  view.order.reference = QStringLiteral("C-0007");
  view.order.customerName = QStringLiteral("Nadia");
  view.order.dueAt = dueAt;
  view.order.status = status;
  view.order.total = total;
  for (double amount : payments) {
    EventOrderPayment payment;
    payment.amount = amount;
    view.payments.push_back(payment);
  }
  return view;
}

// Lateness goes by date, not by hour: an order due at 08:00 and seen at 15:00 the same day is
// still "Aujourd’hui". The label is chosen in steps: a delivered or cancelled order shows its
// status whatever its date, then an open one shows late, today or tomorrow, and only a later one
// shows its status. So a ready order due yesterday reads "En retard", not "Prête".
TEST(EventOrderViewTest, DueStatesAndLabelsAtAFixedClock) {
  const QDateTime now(QDate(2026, 6, 10), QTime(15, 0));
  const struct {
    const char* what;
    QDateTime dueAt;
    const char* status;
    bool today, tomorrow, late;
    const char* label;
  } cases[] = {
      {"due today at 08:00 seen at 15:00", QDateTime(QDate(2026, 6, 10), QTime(8, 0)), "pending", true, false, false,
       "Aujourd’hui"},
      {"due yesterday at 23:00", QDateTime(QDate(2026, 6, 9), QTime(23, 0)), "ready", false, false, true, "En retard"},
      {"due tomorrow at 23:59", QDateTime(QDate(2026, 6, 11), QTime(23, 59)), "in_progress", false, true, false, "Demain"},
      {"due in three days, in preparation", QDateTime(QDate(2026, 6, 13), QTime(9, 0)), "in_progress", false, false, false,
       "En préparation"},
      {"ready later", QDateTime(QDate(2026, 6, 13), QTime(9, 0)), "ready", false, false, false, "Prête"},
      {"delivered today", QDateTime(QDate(2026, 6, 10), QTime(8, 0)), "delivered", false, false, false, "Livrée"},
      {"cancelled and past", QDateTime(QDate(2026, 6, 1), QTime(8, 0)), "cancelled", false, false, false, "Annulée"},
      {"an unknown status is open", QDateTime(QDate(2026, 6, 1), QTime(8, 0)), "waiting", false, false, true, "En retard"},
      {"an unknown status later", QDateTime(QDate(2026, 6, 20), QTime(8, 0)), "waiting", false, false, false,
       "À préparer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const EventOrderView view = orderDue(c.dueAt, QString::fromUtf8(c.status));
    EXPECT_EQ(view.isToday(now), c.today);
    EXPECT_EQ(view.isTomorrow(now), c.tomorrow);
    EXPECT_EQ(view.isLate(now), c.late);
    // Attention is wanted exactly when one of the three day states holds, so a closed order never
    // asks for it.
    EXPECT_EQ(view.needsAttention(now), c.today || c.tomorrow || c.late);
    EXPECT_EQ(EventOrderStatus::of(view, now).label, QString::fromUtf8(c.label));
  }
}

// Tomorrow is the date after today's, on a day of 23 hours as on one of 25.
TEST(EventOrderViewTest, TomorrowIsTheNextDateWhateverTodayLasts) {
  // Pinned before the table is built, because its date-times are in local time and would otherwise
  // follow the zone of the machine.
  const test::PinnedTimeZone paris("Europe/Paris");
  const struct {
    const char* what;
    QDateTime now;
    QDate due;
    bool tomorrow;
  } cases[] = {
      {"the night before the spring change", QDateTime(QDate(2026, 3, 28), QTime(23, 30)), QDate(2026, 3, 29), true},
      {"two dates after the night before the spring change", QDateTime(QDate(2026, 3, 28), QTime(23, 30)),
       QDate(2026, 3, 30), false},
      {"early on the day of the autumn change", QDateTime(QDate(2026, 10, 25), QTime(0, 30)), QDate(2026, 10, 26), true},
  };
  // Counting 24 hours would fail both ways. From 28 March at 23:30 it lands on 30 March at 00:30,
  // as the 29th has 23 hours; from 25 October at 00:30 it lands on the same date at 23:30, as that
  // day has 25. Only stepping the date gives the 29th and the 26th.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const EventOrderView view = orderDue(QDateTime(c.due, QTime(12, 0)));
    EXPECT_EQ(view.isTomorrow(c.now), c.tomorrow);
    EXPECT_EQ(EventOrderStatus::of(view, c.now).label == QStringLiteral("Demain"), c.tomorrow);
  }
}

TEST(EventOrderViewTest, PaidBalanceAndArticles) {
  // Sums of such decimals can miss the exact total by a tiny fraction. paid() is therefore
  // compared with a tolerance, while balance() must give exactly 0, or a settled order would show
  // a remainder.
  EventOrderView view = orderDue(QDateTime::currentDateTime(), "pending", 1000, {0.1, 0.2, 999.7});
  EXPECT_DOUBLE_EQ(view.paid(), 1000);
  EXPECT_EQ(view.balance(), 0) << "payments that cover the total leave exactly nothing";
  // Adds the first payment of 0.1 again, so 1000.1 is paid against a total of 1000.
  view.payments.push_back(view.payments.front());
  EXPECT_EQ(view.balance(), 0) << "never below 0";
  EXPECT_EQ(view.itemsLabel(), "");
  // The three quantities cover the label's cases: 1 is left out before the name, while 2 and 0.5
  // are written with the sign.
  for (const auto& [name, quantity] : {std::pair{"Gâteau", 1.0}, {"Plateau", 2.0}, {"Tarte", 0.5}}) {
    EventOrderItem item;
    item.productName = QString::fromUtf8(name);
    item.quantity = quantity;
    view.items.push_back(item);
  }
  EXPECT_EQ(view.itemsLabel(), "\u2068Gâteau\u2069, 2 × \u2068Plateau\u2069, 0.5 × \u2068Tarte\u2069");
}

// A missing promotion and a promotion of 0 are different inputs here, and the form's tests use
// both.
Product product(const QString& id, const QString& name, std::optional<double> price, std::optional<double> promo) {
  Product p;
  p.id = id;
  p.name = name;
  p.price = price;
  p.promoPrice = promo;
  return p;
}

TEST(EventOrderFormTest, TheTotalFollowsTheArticlesUntilOneIsTyped) {
  EventOrderForm form(std::nullopt, QDateTime(QDate(2026, 6, 10), QTime(21, 30)));
  // A new order is proposed for the next day at 16:00, whatever the hour at which the form was
  // opened: 10 June at 21:30 gives 11 June.
  EXPECT_EQ(form.dueAt, QDateTime(QDate(2026, 6, 11), QTime(16, 0)));
  form.addProduct(product("p1", "Gâteau", 1200, std::nullopt));
  EXPECT_EQ(form.totalText(), "1200");
  form.setLineQuantity(0, "3");
  EXPECT_EQ(form.totalText(), "3600");
  form.setLineQuantity(0, "");
  EXPECT_EQ(form.lines()[0].quantity, 1) << "an empty quantity counts as 1";
  // The comma is read as a decimal sign: 1.5 × 1200 = 1800.
  form.setLineQuantity(0, "1,5");
  EXPECT_EQ(form.totalText(), "1800");
  // From here the total is the typed one. The lines come to 1800 + 1000 = 2800 after the next
  // article, yet the text stays 3500.
  form.typeTotal("3500");
  form.addProduct(product("p2", "Plateau", 1000, 0));
  EXPECT_EQ(form.totalText(), "3500");
  EXPECT_EQ(form.lines()[1].price, 1000) << "a promotion of 0 is no promotion";
  // A promotion is taken when it lies above 0 and below the price: 650 replaces 800, whereas 900
  // does not replace 500.
  form.addProduct(product("p3", "Tarte", 800, 650));
  EXPECT_EQ(form.lines()[2].price, 650);
  form.addProduct(product("p4", "Flan", 500, 900));
  EXPECT_EQ(form.lines()[3].price, 500) << "a promotion above the price is no reduction";
}

// check() gives one refusal at a time, in the order name, articles, total, deposit. The second
// case also lacks nothing but the article, and the first lacks everything yet reports only the
// name.
TEST(EventOrderFormTest, ChecksComeInOrderAndTheDraftReadsTypedAmounts) {
  const struct {
    const char* what;
    const char* name;
    bool withLine;
    const char* total;
    const char* deposit;
    // An empty refusal means that the form is accepted.
    const char* refusal;
  } cases[] = {
      {"no name", "  ", false, "", "", "Indiquez le nom du client."},
      {"no article", "Nadia", false, "5000", "", "Ajoutez au moins un article."},
      {"lines total 0 and no total", "Nadia", true, "", "", "Indiquez le prix total convenu."},
      {"a total of 0", "Nadia", true, "0", "", "Indiquez le prix total convenu."},
      {"a deposit one dinar above", "Nadia", true, "2 400", "2401", "L’acompte dépasse le total."},
      {"a deposit equal to the total", "Nadia", true, "2 400", "2400", ""},
      {"amounts with a comma", "Nadia", true, "1500,50", "500,25", ""},
      {"a 21-digit deposit", "Nadia", true, "2 400", "123456789012345678901", "L’acompte n’est pas un montant valide."},
      {"a 21-digit total", "Nadia", true, "123456789012345678901", "", "Indiquez le prix total convenu."},
      {"Arabic-Indic digits", "Nadia", true, "\u0662\u0664\u0660\u0660", "\u0662\u0664\u0660\u0661",
       "L’acompte dépasse le total."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EventOrderForm form(std::nullopt, QDateTime::currentDateTime());
    form.typeName(QString::fromUtf8(c.name));
    // The free line has no price, so the lines come to 0 and cannot stand in for a missing total.
    if (c.withLine) form.addFreeLine();
    form.typeTotal(QString::fromUtf8(c.total));
    form.depositText = QString::fromUtf8(c.deposit);
    // No refusal becomes an empty string here, so accepted and refused cases share one comparison.
    EXPECT_EQ(form.check().value_or(QString()), QString::fromUtf8(c.refusal));
  }
  EventOrderForm form(std::nullopt, QDateTime::currentDateTime());
  form.typeName(" Nadia ");
  form.addProduct(product("p1", "Gâteau", 750.25, std::nullopt));
  form.setLineQuantity(0, "2");
  EXPECT_EQ(form.totalText(), "1500,50") << "the lines total keeps its centimes";
  // The lines now come to 2 × 1200 = 2400, which the emptied total below falls back to.
  form.setLinePrice(0, "1200");
  form.typeTotal("");
  form.depositText = "500,5";
  const app::EventOrderDraft draft = form.draft();
  EXPECT_EQ(draft.customerName, "Nadia");
  EXPECT_EQ(draft.total, 2400) << "an empty total is the lines total";
  EXPECT_EQ(draft.deposit, 500.5);
  // A phone never filled in is saved as absent, not as an empty text.
  EXPECT_EQ(draft.customerPhone, std::nullopt);
}

TEST(EventOrderFormTest, AChosenCustomerIsUnlinkedByAChangedNameButKeepsWhatItFilled) {
  EventOrderForm form(std::nullopt, QDateTime::currentDateTime());
  Customer nadia;
  nadia.id = "c1";
  nadia.name = "Nadia";
  nadia.phone = "0555 12 34 56";
  nadia.address = "Rue des Oliviers";
  Customer karim;
  karim.id = "c2";
  karim.name = "Karim";
  karim.phone = "0666";
  form.setSuggestions({}, {nadia, karim});
  // The search ignores case, and the next line shows that it also matches the phone number.
  EXPECT_EQ(form.customerSuggestions("nad").size(), 1u);
  EXPECT_EQ(form.customerSuggestions("0666").front().id, "c2");
  form.address = "Ancienne adresse";
  form.chooseCustomer(karim);
  EXPECT_EQ(form.address, "Ancienne adresse") << "a customer without address leaves the field";
  // A customer with an address replaces the one in the field, unlike Karim, who has none.
  form.chooseCustomer(nadia);
  EXPECT_EQ(form.customerId(), "c1");
  EXPECT_EQ(form.address, "Rue des Oliviers");
  // One changed letter is enough to drop the link, so the order is not saved under a customer
  // whose name it no longer bears.
  form.typeName("Nadie");
  EXPECT_EQ(form.customerId(), std::nullopt);
  EXPECT_EQ(form.phone, "0555 12 34 56");
  EXPECT_EQ(form.draft().customerAddress, "Rue des Oliviers");
}

TEST(EventOrderFormTest, EditingKeepsTheAgreedTotalAndTakesNoDeposit) {
  // The agreed total of 12500 differs on purpose from the lines, 2 × 5000 = 10000, so a total
  // recomputed from them would show.
  EventOrderView view = orderDue(QDateTime(QDate(2026, 6, 12), QTime(11, 0)), "ready", 12500);
  EventOrderItem item;
  item.productId = "p1";
  item.productName = "Gâteau";
  item.quantity = 2;
  item.price = 5000;
  view.items.push_back(item);
  EventOrderForm form(view, QDateTime::currentDateTime());
  EXPECT_TRUE(form.editing());
  EXPECT_EQ(form.totalText(), "12 500");
  // Changes the view after the form was made: the new forms below read 1500.5, while the first one
  // keeps 12500.
  view.order.total = 1500.5;
  EXPECT_EQ(EventOrderForm(view, QDateTime::currentDateTime()).totalText(), "1 500,50");
  EXPECT_EQ(EventOrderForm(view, QDateTime::currentDateTime()).draft().total, 1500.5) << "an untouched total stays exact";
  // The lines now come to 15000, but an existing order's total is not recomputed from them.
  form.setLineQuantity(0, "3");
  EXPECT_EQ(form.totalText(), "12 500");
  // Far above the total, this would be refused on a new order. While editing, the deposit is
  // neither checked nor saved, so the draft holds 0.
  form.depositText = "99999";
  EXPECT_EQ(form.check(), std::nullopt);
  EXPECT_EQ(form.draft().deposit, 0);
  EXPECT_EQ(form.draft().total, 12500);
  EXPECT_EQ(form.draft().id, "o1");
}

// A name or a precision typed with direction marks, as the form tells the articles another till changed: each text
// stands between FSI and PDI, and the figures after it, its own and the next article's, read in their order.
TEST(EventOrderFormTest, MarksTypedInAnArticleNeverTurnTheFiguresBesideIt) {
  for (const test::MarkedWord& c : test::markedWords(QStringLiteral("G\u00E2teau"))) {
    SCOPED_TRACE(c.what);
    const QString& typed = c.text;
    EventOrderView loaded = orderDue(QDateTime(QDate(2026, 6, 12), QTime(11, 0)));
    EventOrderItem cake;
    cake.id = QStringLiteral("i1");
    cake.productName = typed;
    cake.quantity = 1;
    cake.price = 5000;
    // The note carries the same marks as the name, because the text shows it in brackets after the
    // price and it needs its own isolation.
    cake.note = typed;
    EventOrderItem tart;
    tart.id = QStringLiteral("i2");
    tart.productName = QStringLiteral("Tarte");
    tart.quantity = 1;
    tart.price = 300;
    loaded.items = {cake, tart};
    EventOrderForm form(loaded, QDateTime::currentDateTime());
    EventOrderView fresh = loaded;
    // Only the second article's quantity differs, so exactly one change is expected. It lists all
    // the articles on both sides, the unchanged cake included.
    fresh.items[1].quantity = 2;
    const std::vector<StaleForm::Change> changes = form.rebase(fresh);
    ASSERT_EQ(changes.size(), 1u);
    const QString cakeLine = QStringLiteral("1 × ") + isolated(typed) + QStringLiteral(" à 5\u202F000,00 DA (") +
                             isolated(typed) + QStringLiteral(")");
    EXPECT_EQ(changes[0].before, cakeLine + QStringLiteral(", 1 × \u2068Tarte\u2069 à 300,00 DA"));
    EXPECT_EQ(changes[0].after, cakeLine + QStringLiteral(", 2 × \u2068Tarte\u2069 à 300,00 DA"));
    const QString shown = changes[0].text();
    EXPECT_EQ(test::reading::backwardFiguresIn(shown, QFont(), ownDirection(shown)), QStringList());
  }
}

// Another till saved the order while the form was open: the form takes that version, a field typed here keeps what
// was typed, one left alone takes the other till's value, and the checks read what is paid now.
TEST(EventOrderFormTest, ARefusedEditTakesTheOrderAsItNowIsAndKeepsWhatWasTyped) {
  EventOrderView loaded = orderDue(QDateTime(QDate(2026, 6, 12), QTime(11, 0)), "pending", 5000);
  loaded.order.customerPhone = QStringLiteral("0555");
  loaded.order.notes = QStringLiteral("Chocolat");
  EventOrderItem item;
  item.id = QStringLiteral("i1");
  item.productName = QStringLiteral("Gâteau");
  item.quantity = 1;
  item.price = 5000;
  loaded.items.push_back(item);
  EventOrderForm form(loaded, QDateTime::currentDateTime());
  // Phone and total are the two fields typed here; the notes and the articles are left alone so
  // that they follow the fresh version.
  form.phone = QStringLiteral("0777");
  form.typeTotal(QStringLiteral("5500"));

  EventOrderView fresh = orderDue(loaded.order.dueAt, "in_progress", 6000, {6000});
  fresh.order.customerPhone = QStringLiteral("0666");
  fresh.order.notes = QStringLiteral("Vanille");
  // The fresh article has another id as well as another quantity, as if the lines had been written
  // anew.
  item.id = QStringLiteral("i2");
  item.quantity = 2;
  fresh.items.push_back(item);
  const std::vector<StaleForm::Change> changes = form.rebase(fresh);
  const auto texts = [&] {
    QStringList lines;
    for (const StaleForm::Change& change : changes) lines << change.text();
    return lines;
  };
  // The changes compare the loaded order with the fresh one, not with what was typed: the phone
  // reads 0555 → 0666 although the field holds 0777. Name and due date are equal in both and are
  // not listed.
  EXPECT_EQ(texts(), (QStringList{"Statut : À préparer → En préparation", "Téléphone : 0555 → 0666",
                                  "Détails : Chocolat → Vanille",
                                  "Articles : 1 × \u2068Gâteau\u2069 à 5\u202F000,00 DA → 2 × \u2068Gâteau\u2069 à "
                                  "5\u202F000,00 DA",
                                  "Total convenu : 5\u202F000,00 DA → 6\u202F000,00 DA",
                                  "Déjà versé : 0,00 DA → 6\u202F000,00 DA"}));
  EXPECT_EQ(form.phone, "0777") << "typed";
  EXPECT_EQ(form.totalText(), "5500") << "typed";
  EXPECT_EQ(form.notes, "Vanille") << "left alone";
  EXPECT_EQ(form.lines().front().quantity, 2) << "left alone";
  // The typed 5500 was fine against the loaded order, which had no payment, but is below the 6000
  // paid since.
  EXPECT_EQ(form.check(), EventOrderRepository::totalBelowPaid(6000)) << "what is paid now";
  // A total equal to what is paid is accepted.
  form.typeTotal(QStringLiteral("6000"));
  EXPECT_EQ(form.check(), std::nullopt);
  EXPECT_EQ(form.draft().seenVersion, fresh.version()) << "the next save replaces the fresh version";
}

TEST(EventOrderMessageTest, TextAndLink) {
  const QDateTime due(QDate(2026, 12, 13), QTime(19, 24));
  // With 2000 paid of 5000, the message asks for the remaining 3000.
  EventOrderView ready = orderDue(due, "ready", 5000, {2000});
  EXPECT_EQ(app::EventOrderMessage::text(ready, "Pâtisserie Lina"),
            "Bonjour \u2068Nadia\u2069, votre commande C-0007 est prête, vous pouvez passer la récupérer. Reste à "
            "régler : "
            "3\u202F000 DA. Pâtisserie Lina");
  // Delivery replaces the invitation to collect. With nothing left to pay, the sentence on the
  // balance goes too, and an empty shop name leaves no signature behind.
  ready.order.delivery = true;
  ready.payments.front().amount = 5000;
  EXPECT_EQ(app::EventOrderMessage::text(ready, ""),
            "Bonjour \u2068Nadia\u2069, votre commande C-0007 est prête et sera livrée.");
  // An order not yet ready gets a confirmation with its date and the deposit received, 2000,
  // instead of the balance.
  const EventOrderView pending = orderDue(due, "pending", 5000, {2000});
  EXPECT_EQ(app::EventOrderMessage::text(pending, "Lina"),
            "Bonjour \u2068Nadia\u2069, nous vous confirmons votre commande C-0007 pour le dim. 13 déc. · 19:24. "
            "Acompte reçu : "
            "2\u202F000 DA. Lina");

  // A leading 0 is replaced by 213 and a leading + is dropped with the spaces. A number with
  // neither is kept as typed, since its country is not known, and an empty one stays empty.
  const struct {
    const char* phone;
    const char* number;
  } phones[] = {{"0555 12 34 56", "213555123456"}, {"+213 555 12 34 56", "213555123456"}, {"555123456", "555123456"},
                {"", ""}};
  for (const auto& p : phones) EXPECT_EQ(chatNumber(QString::fromUtf8(p.phone)), QLatin1String(p.number)) << p.phone;
  // The text is trimmed, and its & and # must be encoded: left bare, they would end the text
  // parameter or start the fragment, and the customer's message would be cut.
  const QUrl link = chatLink("0555123456", " Prix & total #1 ");
  EXPECT_EQ(link.toEncoded(), "https://wa.me/213555123456?text=Prix%20%26%20total%20%231");
  EXPECT_TRUE(link.scheme() == "https");
}

}  // namespace
}  // namespace zivora
