// The rental screens driven as a person would: a rental recorded through the form's checks, handed back late with
// its suggested fee, and the pictures of the page and of the ringing alert.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QListView>

#include "core/database/database_service.h"
#include "core/database/table_statements.h"
#include "core/services/service_container.h"
#include "core/translations/translation_service.h"
#include "modules/rentals/controllers/rentals_controller.h"
#include "modules/rentals/repositories/rental_repository.h"
#include "modules/rentals/views/rental_alert_dialog.h"
#include "modules/rentals/views/rentals_page.h"
#include "support/opened_service_fixture.h"
#include "support/drawn_text.h"
#include "support/one_date.h"
#include "support/page_theme.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

// Drives the rentals page and the dialogs it opens by tapping and typing, then reads the outcome
// from the screen and from the repository. showPage gives the controller a clock frozen at the
// moment passed in and stores the last count it publishes in a member of the fixture. The detail
// and return dialogs read the computer's clock instead, so the late return is set up relative to
// today and read within one date. The picture test has no such step and uses a fixed date
// throughout.
class RentalsPageTest : public test::OpenedServiceTest {
 protected:
  void SetUp() override {
    OpenedServiceTest::SetUp();
    // Registered after the base SetUp because the factory builds the service on the fixture's
    // store.
    ServiceContainer::instance().putPermanent<TranslationService>(
        [this] { return std::make_unique<TranslationService>(store()); });
  }

  // The page refers to the controller, so it goes first. The container is cleared before the base
  // fixture ends, so that no translation service outlives the store it was built on.
  void TearDown() override {
    page.reset();
    controller.reset();
    test::releaseScreens();
    ServiceContainer::instance().clear();
    OpenedServiceTest::TearDown();
  }

  void showPage(const QDateTime& now) {
    // The callback writes to this fixture, so the controller must not outlive it; TearDown sees to
    // that. The clock lambda copies the moment and returns the same one at each call.
    controller = std::make_unique<app::RentalsController>(service(), [this](int count) { published = count; },
                                                          [now] { return now; });
    page = std::make_unique<app::RentalsPage>(*controller, app::RentalScreens{.database = service(),
                                                                              .userName = QStringLiteral("Samia"),
                                                                              .mayDeletePayments = true,
                                                                              .openLink = {},
                                                                              .askOpening = {}});
    page->resize(1280, 720);
    test::showActive(*page);
    ASSERT_TRUE(test::waitUntil([this] { return !controller->isLoading(); }));
  }

  std::unique_ptr<app::RentalsController> controller;
  std::unique_ptr<app::RentalsPage> page;
  // No real count is negative, so −1 tells "nothing published yet" apart from a published 0.
  int published = -1;
};

TEST_P(RentalsPageTest, ARentalRecordedThroughTheFormIsReturnedLateWithItsSuggestedFee) {
  showPage(QDateTime::currentDateTime());
  EXPECT_TRUE(test::shows(*page, "Aucune location ici."));
  test::tap(test::button(*page, "Nouvelle location"));
  QDialog* form = test::topDialog();
  ASSERT_NE(form, nullptr);
  // Tries to save and expects one refusal with the form still open. The calls below follow the
  // order of the form's checks: name, items, price, then deposit. What was typed stays in place,
  // so each step only adds what the last message asked for.
  const auto refusedWith = [&](const char* message) {
    test::tap(test::button(*form, "Enregistrer la location"));
    EXPECT_TRUE(test::shows(*form, QString::fromUtf8(message))) << message;
    EXPECT_TRUE(form->isVisible());
  };
  refusedWith("Indiquez le nom du client.");
  test::keyIn(test::field(*form, "Nom du client *"), "Nadia");
  refusedWith("Ajoutez au moins un article loué.");
  test::keyIn(test::field(*form, "Autre article (saisie libre)"), "Robe de soirée");
  test::tap(test::button(*form, "Ajouter"));
  // The price field belongs to the added line and may not exist right after the tap, so it is
  // waited for before it is used.
  ASSERT_TRUE(test::waitUntil([&] { return test::field(*form, "Prix") != nullptr; }));
  refusedWith("Indiquez le prix convenu.");
  test::keyIn(test::field(*form, "Prix"), "4000");
  EXPECT_EQ(test::field(*form, "Prix convenu *")->text(), "4000") << "the price follows the lines";
  test::keyIn(test::field(*form, "Pénalité / jour de retard"), "250");
  test::keyIn(test::field(*form, "Caution"), "123456789012345678901");
  refusedWith("La caution n’est pas un montant valide.");
  // Selecting the refused text makes the next keys replace it; otherwise the digits would be added
  // to the old ones.
  test::field(*form, "Caution")->selectAll();
  test::keyIn(test::field(*form, "Caution"), "5000");
  // A first payment above the price is taken only once the cashier confirms it.
  test::keyIn(test::field(*form, "Premier versement"), "200000");
  test::tap(test::button(*form, "Enregistrer la location"));
  // Passing the form asks for the dialog opened over it, here the question about 200000 DA paid
  // against a price of 4000.
  QDialog* question = test::topDialog(form);
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(test::shows(*question, "Le premier versement dépasse le prix convenu (4\u202F000 DA). Encaisser quand même ?"));
  test::tap(test::button(*question, "Corriger"));
  test::settle();
  EXPECT_TRUE(form->isVisible());
  // Going back to correct the amount must leave nothing stored, neither the rental nor its
  // payment.
  EXPECT_TRUE(app::RentalRepository(service(), std::nullopt).all().empty());
  test::field(*form, "Premier versement")->selectAll();
  test::keyIn(test::field(*form, "Premier versement"), "\u0661\u0660\u0660\u0660");
  test::tap(test::button(*form, "Enregistrer la location"));
  ASSERT_TRUE(test::waitUntil([&] { return controller->rentals().size() == 1 && !controller->isLoading(); }));
  EXPECT_TRUE(test::banners().contains("Locations: Location enregistrée"));
  // Read again through a new repository, so the checks below see what was stored and not what the
  // screen holds.
  const app::RentalView stored =
      app::RentalRepository(service(), std::nullopt).find(controller->rentals().front().rental.id).value();
  EXPECT_EQ(stored.rental.status, "ongoing");
  EXPECT_EQ(stored.rental.depositStatus, "held");
  EXPECT_EQ(stored.rental.lateFeePerDay, 250);
  ASSERT_EQ(stored.payments.size(), 1u);
  EXPECT_EQ(stored.payments.front().amount, 1000) << "Arabic-Indic digits read as digits";

  // Three days after its due date, on the date that the detail and the return, which read the computer's clock, read.
  struct Late {
    // Each step of the reading is noted here and checked afterwards: ASSERT macros return void, so
    // they cannot be used in a lambda that returns a value. The defaults mean "not reached", so
    // the first failing check tells where the reading stopped.
    bool listed = false;
    QDialog* detail = nullptr;
    QDialog* back = nullptr;
    bool toldLate = false;
    QString fee;
  };
  // Kept outside the lambda so that a repeated reading can still find the dialogs the one before
  // it opened.
  Late seen;
  const Late late = test::readOnOneDate([&](QDate today) {
    // The dialogs a reading on the day before left open.
    for (QDialog* left : {seen.back, seen.detail}) {
      // The return dialog lies over the detail, so it is closed first.
      if (left) left->reject();
    }
    seen = {};
    RentalsCompanion due;
    due.dueDate = QDateTime(today.addDays(-3), QTime(12, 0));
    // Only the due date is set in the companion, so the rest of the rental stays as the form saved
    // it. Three dates back makes it 3 days late at any hour of today.
    sql::update(database(), database().rentals(), due, "id = ?", {stored.rental.id});
    controller->load();
    auto* list = page->findChild<QListView*>();
    seen.listed = test::waitUntil([&] { return !controller->isLoading() && list->model()->rowCount() == 1; });
    if (!seen.listed) return seen;
    test::tapAt(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
    seen.detail = test::topDialog();
    // The detail can open before its rental is loaded, so the return button is waited for and not
    // just looked up.
    if (!seen.detail ||
        !test::waitUntil([&] { return test::button(*seen.detail, "Enregistrer le retour") != nullptr; })) {
      return seen;
    }
    seen.toldLate = test::shows(*seen.detail, "En retard · 3 j");
    test::tap(test::button(*seen.detail, "Enregistrer le retour"));
    seen.back = test::topDialog(seen.detail);
    if (seen.back) seen.fee = test::field(*seen.back, "Pénalité appliquée (au cas par cas)")->text();
    return seen;
  });
  ASSERT_TRUE(late.listed);
  // The rental that is now late is the one counted as needing attention.
  EXPECT_EQ(published, 1);
  QDialog* detail = late.detail;
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(late.toldLate);
  QDialog* back = late.back;
  ASSERT_NE(back, nullptr);
  // 3 days late at the 250 a day typed in the form.
  EXPECT_EQ(late.fee, "750");
  // 9000 is more than the deposit of 5000, to show that the amount kept stops at the deposit.
  test::type(test::field(*back, "Montant de caution retenu (dégâts…)"), "9000");
  test::tap(test::button(*back, "Confirmer le retour"));
  // The detail shows the new status only after the return is stored, so waiting for it makes the
  // repository read below see the final values.
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*detail, "Rendue"); }));
  const app::RentalView returned = app::RentalRepository(service(), std::nullopt).find(stored.rental.id).value();
  EXPECT_EQ(returned.rental.lateFee, 750);
  EXPECT_EQ(returned.rental.depositKept, 5000) << "a kept amount above the deposit keeps the deposit";
  EXPECT_EQ(returned.rental.depositStatus, "kept");
}

TEST_P(RentalsPageTest, PicturesInFrenchAndArabic) {
  // The repository, the page and the alert all use this moment, so the pictures show the same
  // dates and statuses on each run.
  const QDateTime now(QDate(2026, 12, 14), QTime(10, 0));
  const app::RentalRepository repository(service(), QStringLiteral("Samia"), [now] { return now; });
  // Offsets are in days from 14 December: Nadia's rental was due on the 12th and is late, Karim's
  // is due today, Lina's starts today but is not handed over, and Omar's runs until the 19th. The
  // list therefore shows differing status chips.
  const struct {
    const char* name;
    int startOffset;
    int dueOffset;
    bool handOver;
    double paid;
  } rentals[] = {{"Nadia Benali", -4, -2, true, 1000}, {"Karim Haddad", -1, 0, true, 4000},
                 {"Lina Saïdi", 0, 2, false, 0}, {"Omar Kaci", -2, 5, true, 2000}};
  for (const auto& r : rentals) {
    app::RentalDraft draft;
    draft.customerName = QString::fromUtf8(r.name);
    draft.customerPhone = QStringLiteral("0555 12 34 56");
    draft.startDate = now.addDays(r.startOffset);
    // Built from the date and not from the moment, so a rental due today at 18:00 is not yet past
    // its hour at 10:00.
    draft.dueDate = QDateTime(now.date().addDays(r.dueOffset), QTime(18, 0));
    draft.handOverNow = r.handOver;
    draft.totalPrice = 4000;
    draft.firstPayment = r.paid;
    // The lines add up to 3000 + 12 × 80 = 3960 while the price is 4000: the agreed total is given
    // separately from the lines.
    draft.lines = {{std::nullopt, QStringLiteral("Robe de soirée"), 1, 3000}, {std::nullopt, QStringLiteral("Chaise"), 12, 80}};
    repository.create(draft);
  }
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    test::applyTheme(language);
    showPage(now);
    const QImage picture = test::pagePicture(*page, "ZIVORA_RENTAL_SCREENSHOTS", QStringLiteral("rentals-%1.png").arg(language));
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(1280, 720));
    // Whatever each row's status chip, the dates of every row start at one place down the list (read where they
    // start: on the left in French).
    QList<qreal> datesAt;
    for (const test::DrawnText& run : test::drawnTexts(*page->findChild<QListView*>()->viewport())) {
      if (run.text.startsWith(QStringLiteral("Du ")) || run.text.startsWith(QStringLiteral("Au "))) datesAt << run.at.x();
    }
    // Four rentals with a "Du" and an "Au" each; a missing row or date would otherwise let the
    // alignment check pass on fewer runs.
    ASSERT_EQ(datesAt.size(), 8);
    // In a right-to-left layout the texts line up on their right, so their left ends differ with
    // their length and are not compared.
    if (language == QLatin1String("fr")) {
      EXPECT_EQ(datesAt.count(datesAt.first()), datesAt.size()) << QDebug::toString(datesAt).toStdString();
    }
    app::RentalAlertDialog alert(repository.needingAttention(), now, [](bool) {});
    alert.show();
    test::settle();
    test::pagePicture(alert, "ZIVORA_RENTAL_SCREENSHOTS", QStringLiteral("rental-alert-%1.png").arg(language));
    alert.hide();
    test::releaseScreens();
    // The page is dropped before the controller it refers to, so that the next language starts
    // from a newly built pair.
    page.reset();
    controller.reset();
  }
}

// The screens run on SQLite; the storage beneath them runs on both engines in the service tests.
INSTANTIATE_TEST_SUITE_P(Engines, RentalsPageTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
