// The pairing card of the PC that holds the shop's server: which addresses it tells, which passwords it may show as a
// connection code, and a code that reaches the clipboard only once shown, marked secret and taken back after a while.
#include "modules/settings/controllers/server_pairing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QToolButton>

#include "core/database/db_config.h"
#include "core/services/local_store.h"
#include "core/services/service_container.h"
#include "core/translations/translation_service.h"
#include "modules/settings/views/server_pairing_card.h"
#include "support/log_capture.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

using app::ServerPairing;
using app::ServerPairingCard;

TEST(ServerPairing, TellsTheAddressesOtherPcsCanReachInTheSystemsOrder) {
  // Usable addresses are mixed with loopback and link-local ones, in IPv4 and IPv6, so that both
  // the filter and the order are tested. A loopback address leads back to the PC itself, and a
  // link-local one holds on a single network link.
  QList<QHostAddress> addresses;
  for (const char* text : {"192.168.1.20", "127.0.0.1", "169.254.3.4", "::1", "fe80::1", "10.0.0.5", "2001:db8::5"}) {
    addresses << QHostAddress(QString::fromLatin1(text));
  }
  const QStringList usable = ServerPairing::usableAddresses(addresses);
  EXPECT_EQ(usable, QStringList({"192.168.1.20", "10.0.0.5", "2001:db8::5"}));
  // Two addresses are joined on one line; with none left after the filter, the line says so
  // instead of staying empty.
  EXPECT_EQ(ServerPairing::addressLine(usable.first(2)), "192.168.1.20  ou  10.0.0.5");
  EXPECT_EQ(ServerPairing::addressLine(ServerPairing::usableAddresses(
                {QHostAddress(QStringLiteral("127.0.0.1")), QHostAddress(QStringLiteral("169.254.0.9"))})),
            "Introuvable");
  // The addresses of the machine running the test are unknown, so only the rule is checked. A
  // machine without a network gives an empty list and the loop checks nothing.
  for (const QString& local : ServerPairing::localAddresses()) {
    const QHostAddress address(local);
    EXPECT_FALSE(address.isLoopback() || address.isLinkLocal()) << local.toStdString();
  }
}

// A code is shown only when the set-up page of another till, given that code, finds the password again.
TEST(ServerPairing, ACodeIsShownOnlyWhenItReadsBackAsThePassword) {
  // Both texts have 40 characters, one for each length of the loop. The second leaves out I, O, 0
  // and 1.
  const QString lowerCase = QStringLiteral("abcdefghijklmnopqrstuvwxyzabcdefghijklmn");
  const QString codeLetters = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789ABCDEFGH");
  for (int length = 1; length <= 40; ++length) {
    SCOPED_TRACE(length);
    // A lower-case password of six characters or more would come back in capitals, so it must get
    // no code.
    const QString lower = lowerCase.first(length);
    // Up to five characters the code is the password itself; beyond, the other till upper-cases it.
    EXPECT_EQ(ServerPairing::codeFor(lower).has_value(), length <= 5) << lower.toStdString();
    const QString upper = codeLetters.first(length);
    const std::optional<QString> code = ServerPairing::codeFor(upper);
    // Upper-case code letters read back when they fill whole groups of five.
    ASSERT_EQ(code.has_value(), length <= 5 || length % 5 == 0) << upper.toStdString();
    // The code is given to the same function that reads a typed secret. At length 10,
    // "ABCDE-FGHJK" must come back without its dash. At length 7 there is no code, and the
    // password itself must come through unchanged.
    EXPECT_EQ(DbConfig::normalizeSecret(code.value_or(upper)), upper);
  }
  // Blanks and dashes count up to five characters, where the code is the password as it stands. In
  // a longer one they would not survive the reading, so "ABCDE-FGHJK" with its own dash gets no
  // code.
  const struct {
    const char* password;
    std::optional<QString> code;
  } blanks[] = {
      {"", std::nullopt},
      {" ", " "},
      {"     ", "     "},
      {"ab cd", "ab cd"},
      {" ABCDEFGHJK", std::nullopt},
      {"ABCDE FGHJK", std::nullopt},
      {"ABCDEFGHJK ", std::nullopt},
      {"ABCDE-FGHJK", std::nullopt},
  };
  for (const auto& b : blanks) EXPECT_EQ(ServerPairing::codeFor(QString::fromLatin1(b.password)), b.code) << '"' << b.password << '"';
}

class ServerPairingCardTest : public ::testing::Test {
 protected:
  // The banners read their titles through the translations.
  void SetUp() override {
    ServiceContainer::instance().putPermanent<TranslationService>(
        [this] { return std::make_unique<TranslationService>(store_); });
  }
  void TearDown() override {
    // The clipboard belongs to the whole application, so it is emptied to keep a code from passing
    // into the next test. Windows are closed before the services they read are cleared.
    QGuiApplication::clipboard()->clear();
    QApplication::closeAllWindows();
    ServiceContainer::instance().clear();
  }

  static DbConfig server(const QString& password) {
    return DbConfig(QStringLiteral("localhost"), 5432, QStringLiteral("zivora"), QStringLiteral("zivora"), password);
  }

  // Declared before the store, which is made from its path and must be destroyed before the folder
  // is removed.
  QTemporaryDir folder_;
  LocalStore store_{folder_.path()};
};

TEST_F(ServerPairingCardTest, TheCodeIsCopiedOnlyOnceShownMarkedSecretAndTakenBackLater) {
  // Fifteen code letters fill three groups of five, so this password has a code.
  const QString password = QStringLiteral("ABCDEFGHJKLMNPQ");
  // Started before the card exists, so that the last check covers what building it writes to the
  // log too.
  test::LogCapture log;
  // The short delay of 300 lets the test see the code taken back without a long wait; the 600 ms
  // waited further down is twice that.
  ServerPairingCard card(server(password), 300);
  test::showActive(card);
  QAbstractButton* eye = test::button(card, QStringLiteral("Afficher"));
  QAbstractButton* copy = test::button(card, QStringLiteral("Copier"));
  ASSERT_TRUE(eye && copy);
  EXPECT_EQ(card.codeValue()->text(), ServerPairing::mask);
  EXPECT_FALSE(copy->isEnabled());
  // Something known is on the clipboard first, so the later checks cannot pass on an empty one.
  QGuiApplication::clipboard()->setText(QStringLiteral("avant"));

  eye->click();
  EXPECT_EQ(card.codeValue()->text(), "ABCDE-FGHJK-LMNPQ");
  // The same button shows and hides the code, and its accessible name tells what the next press
  // does.
  EXPECT_EQ(eye->accessibleName(), "Masquer");
  ASSERT_TRUE(copy->isEnabled());
  copy->click();
  // The clipboard owns this data, so the pointer is used at once and not after the next copy.
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->text(), "ABCDE-FGHJK-LMNPQ");
  // Clipboard managers that know this format leave the entry out of their history.
  EXPECT_EQ(copied->data(QStringLiteral("x-kde-passwordManagerHint")), "secret");
  EXPECT_TRUE(test::banners().contains("Copié: Code de connexion copié"));
  EXPECT_TRUE(test::waitUntil([] { return QGuiApplication::clipboard()->text().isEmpty(); }));

  // Something else copied meanwhile stays.
  copy->click();
  QGuiApplication::clipboard()->setText(QStringLiteral("autre chose"));
  // Waits past the card's delay with events running, so that the timer of the second copy does
  // fire and is seen to leave the other text alone.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 600) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "autre chose");

  eye->click();
  EXPECT_EQ(card.codeValue()->text(), ServerPairing::mask);
  EXPECT_FALSE(copy->isEnabled());
  for (const QString& line : log.lines()) EXPECT_FALSE(line.contains(password)) << line.toStdString();
}

TEST_F(ServerPairingCardTest, APasswordThatNoCodeGivesBackIsNeverShownAsACode) {
  // Twenty-one characters in lower case: reading it as a code would put it in capitals, so no code
  // gives it back.
  ServerPairingCard card(server(QStringLiteral("motdepasse-du-serveur")));
  test::showActive(card);
  EXPECT_EQ(card.codeValue()->text(), ServerPairingCard::noCodeText);
  // The buttons are absent, not merely disabled, so there is nothing to press that could show the
  // password.
  EXPECT_EQ(test::button(card, QStringLiteral("Afficher")), nullptr);
  EXPECT_EQ(test::button(card, QStringLiteral("Copier")), nullptr);
  QCoreApplication::processEvents();
  EXPECT_FALSE(card.addressValue()->text().contains(QStringLiteral("127.0.0.1")));
}

}  // namespace
}  // namespace zivora
