// The QR review tickets tab against a fake platform on loopback: the list, a refused and a good creation, the thermal
// print and the PDF download into the Downloads folder.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/database/database_service.h"
#include "modules/platform/controllers/tickets_controller.h"
#include "modules/platform/views/tickets_tab.h"
#include "platform_tab_fixture.h"

namespace zivora {
namespace {

using test::FakeAnswer;

// The customer is a QJsonValue rather than a string so that a test can pass QJsonValue::Null for a
// ticket without a name. Only the id, the link made from it and the customer differ between
// tickets.
QJsonObject ticketJson(const QString& id, const QJsonValue& customer) {
  return {{"id", id},
          {"url", "https://zivora.example/t/" + id},
          {"status", "active"},
          {"feedbacks_count", 2},
          {"customer_name", customer},
          {"created_at", "2026-12-14T18:05:00Z"}};
}

// The controller gets two callbacks in place of a printer and a file opener. Both report success
// and write down what they were given, so a test reads printed and opened to see what the tab
// caused. The temporary folder takes the place of Downloads.
class TicketsTabTest : public test::PlatformTabTest {
 protected:
  // The controller is returned without a parent, so each caller must settle its ownership. Its
  // callbacks capture the fixture and may run only while the fixture's lists exist.
  app::TicketsController* ticketsController() {
    return new app::TicketsController(
        *api, service(),
        [this](const QString& printerName, const QByteArray& bytes) {
          // Kept as "name:size", which lets a test check the printer by its prefix without
          // depending on how many bytes a ticket takes.
          printed << printerName + ":" + QString::number(bytes.size());
          return true;
        },
        [this](const QString& path) {
          opened << path;
          return true;
        },
        downloads.path());
  }

  void showTab() {
    auto* controller = ticketsController();
    show(new app::TicketsTab(*controller), controller);
  }

  QTemporaryDir downloads;
  QStringList printed;
  QStringList opened;
};

TEST_P(TicketsTabTest, CreatesListsPrintsAndShowsTheRefusals) {
  // Queued before the tab is shown, because opening the tab sends the list request without a tap.
  platform.enqueue(FakeAnswer::json(200, QJsonObject{{"data", QJsonArray{ticketJson("abcdef123456", QJsonValue::Null)}}}));
  showTab();
  // A ticket without a customer is labelled by the first eight characters of its id: abcdef123456
  // becomes abcdef12.
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "Ticket abcdef12"); }));

  // A refusal shows the platform's message under the card and gives the buttons back.
  platform.enqueue(FakeAnswer::json(422, QJsonObject{{"message", "Quota de tickets atteint"}}));
  // A name of blanks only counts as no name, which is why the request body checked below has no
  // "answers" at all.
  test::type(test::field(*shown, "Nom du client (facultatif)"), "   ");
  tapButton("Créer");
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "Quota de tickets atteint"); }));
  EXPECT_TRUE(test::button(*shown, "Créer")->isEnabled());
  // Request 0 was the list, so request 1 is the refused creation.
  EXPECT_FALSE(platform.requests().at(1).json().contains("answers"));

  // Created and listed, then the print asks for a printer the till does not have yet.
  platform.enqueue(FakeAnswer::json(200, QJsonObject{{"data", ticketJson("9f8e7d6c5b", "Samia")}}));
  // The creation is followed by a reload of the list, so the two answers must be queued in that
  // order.
  platform.enqueue(FakeAnswer::json(200, QJsonObject{{"data", QJsonArray{ticketJson("9f8e7d6c5b", "Samia"),
                                                                         ticketJson("abcdef123456", QJsonValue::Null)}}}));
  // The blanks around the name are trimmed before sending: the body checked below holds "Samia".
  test::type(test::field(*shown, "Nom du client (facultatif)"), " Samia ");
  tapButton("Créer et imprimer");
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "Samia"); }));
  // The banner is waited for on its own, since the name appearing in the list does not prove that
  // the print was already tried.
  ASSERT_TRUE(test::waitUntil([&] { return !test::banners().isEmpty(); }));
  EXPECT_EQ(test::banners().back(), QString::fromUtf8("Imprimante: Choisissez l’imprimante thermique dans les paramètres."));
  EXPECT_EQ(platform.requests().at(2).json().value("answers").toObject(), (QJsonObject{{"customer_name", "Samia"}}));
  // A successful creation empties the field and takes away the earlier refusal, so neither carries
  // over to the next ticket.
  EXPECT_EQ(test::field(*shown, "Nom du client (facultatif)")->text(), "");
  EXPECT_FALSE(test::shows(*shown, "Quota de tickets atteint"));
  EXPECT_TRUE(printed.isEmpty());

  // The printer is named while the tab is already open, and the next tap must use it without the
  // tab being built again.
  service().setSetting("printer_name", "Caisse");
  tapButton("Imprimante thermique");
  ASSERT_TRUE(test::waitUntil([&] { return !printed.isEmpty(); }));
  EXPECT_TRUE(printed.first().startsWith("Caisse:"));
}

TEST_P(TicketsTabTest, APdfIsDownloadedOnceIntoTheZivoraFolderAndOpened) {
  // The id shows how the file name is made: its first eight characters are "a_b-c/d.", and
  // dropping the slash and the dot leaves "a_b-cd". Dropping them before the cut would have given
  // "a_b-cde9".
  platform.enqueue(FakeAnswer::json(200, QJsonObject{{"data", QJsonArray{ticketJson("a_b-c/d.e9", "Samia")}}}));
  showTab();
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "Samia"); }));

  // The platform holds this answer back, which keeps the download running while the button is
  // looked at; answerHeld then lets it finish.
  platform.enqueue(FakeAnswer::silent());
  tapButton("PDF A5");
  ASSERT_TRUE(platform.waitForRequests(2));
  // While it runs its button is a progress indicator: asking again sends nothing.
  QAbstractButton* again = test::button(*shown, "PDF A5");
  // The button may be gone or merely hidden while the download runs; both keep a second tap from
  // reaching it.
  EXPECT_TRUE(again == nullptr || !again->isVisible());
  platform.answerHeld(FakeAnswer::text(200, "%PDF-1.4 ticket", "application/pdf"));
  const QString path = downloads.path() + "/Zivora/ticket-qr-a_b-cd-a5.pdf";
  ASSERT_TRUE(test::waitUntil([&] { return !opened.isEmpty(); }));
  EXPECT_EQ(opened, QStringList{path});
  EXPECT_EQ(platform.requests().at(1).query.queryItemValue("format"), "a5");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "%PDF-1.4 ticket");
  EXPECT_EQ(test::banners().back(), QString::fromUtf8("Ticket A5: Enregistré dans Téléchargements › Zivora › ticket-qr-a_b-cd-a5.pdf"));

  // A refused download tells why and can be asked again.
  platform.enqueue(FakeAnswer::json(404, QJsonObject{{"message", "Ticket introuvable"}}));
  tapButton("PDF A4");
  ASSERT_TRUE(test::waitUntil([&] { return test::banners().contains("Impression: Ticket introuvable"); }));
  // The list, the A5 and the A4 make three, so the refusal was not followed by a silent retry.
  EXPECT_EQ(platform.requests().size(), 3);
  // The button is waited for separately, because the banner may show before the button is back.
  ASSERT_TRUE(test::waitUntil([&] {
    QAbstractButton* a4 = test::button(*shown, "PDF A4");
    return a4 && a4->isVisible();
  }));
}

// The platform screen of an account holding every ability, on its tickets tab, at 1280×720 in both languages; saved
// into the folder named by ZIVORA_PLATFORM_SCREENSHOTS.
TEST_P(TicketsTabTest, PicturesInFrenchAndArabic) {
  picturesInFrenchAndArabic(
      {"tickets", "reviews", "reservations:view", "announcements:view", "store:modify"}, app::PlatformTab::Tickets,
      [this] {
        platform.enqueue(FakeAnswer::json(
            200, QJsonObject{{"data", QJsonArray{ticketJson("9f8e7d6c5b", "Samia Benali"),
                                                 ticketJson("abcdef123456", QJsonValue::Null),
                                                 ticketJson("77aa88bb99", "Karim")}}}));
      },
      [this](const app::PlatformTabAccess&, QWidget* parent) -> QWidget* {
        auto* controller = ticketsController();
        auto* tickets = new app::TicketsTab(*controller, parent);
        // The caller receives only the widget, so the controller is made its child and is deleted
        // with it.
        controller->setParent(tickets);
        return tickets;
      },
      "Karim", "platform");
}

INSTANTIATE_TEST_SUITE_P(Engines, TicketsTabTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
