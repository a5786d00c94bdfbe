// The platform account card on both engines against a fake platform: linking through its dialog after a refused
// login, the linked account, the manual synchronisation, and unlinking the whole shop after a question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "core/services/service_container.h"
#include "core/translations/translation_service.h"
#include "modules/settings/controllers/zivora_account_controller.h"
#include "modules/settings/views/link_account_dialog.h"
#include "modules/settings/views/zivora_account_card.h"
#include "platform_till.h"

namespace zivora::test {
namespace {

// Clicks through a real card widget, then compares what is visible with what the till has stored
// and what the fake platform received. A test arranges the stored link and queues the platform's
// answers before it calls open(), because the card's first refresh already runs in there. After an
// action that talks to the platform, settle() runs the event loop until the card's controller is
// idle. Widgets are found by their visible French texts, so a changed caption breaks these
// lookups.
class AccountCardTest : public PlatformTill {
 protected:
  // The card's sync indicator looks its texts up.
  void SetUp() override {
    PlatformTill::SetUp();
    // An ASSERT leaves only the function it stands in, so a fatal failure in the base set-up would
    // otherwise let this one go on.
    if (HasFatalFailure()) return;
    ServiceContainer::instance().putPermanent<TranslationService>(
        [this] { return std::make_unique<TranslationService>(*store); });
  }

  void TearDown() override {
    // The card goes first: it was given *api and a callback that captures this fixture.
    card.reset();
    // shown() searches the windows of the whole application, so a dialog left open by a failed
    // test could be found by the next one.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<QDialog*>(window)) delete window;
    }
    // The translation service is built over *store, so it is dropped before the base class tears
    // down.
    ServiceContainer::instance().clear();
    PlatformTill::TearDown();
  }

  // The card as the store tab makes it, once its first refresh is over.
  void open() {
    // The callback only counts, so a test sees that a synchronisation was asked for without one
    // running.
    card = std::make_unique<app::ZivoraAccountCard>(*api, [this] { ++syncs; });
    card->resize(900, 300);
    // shows() and button() skip hidden widgets, so nothing would be found on a card that was not
    // shown.
    card->show();
    settle();
  }

  // Until the card is neither refreshing nor linking; at most 10 s.
  void settle() const {
    // An expired deadline reports nothing itself; the expectations after the call then meet an
    // unfinished card.
    const QDeadlineTimer deadline(10000);
    while ((card->controller().busy() || card->controller().linking()) && !deadline.hasExpired()) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // One more pass handles events still queued when the controller became idle.
    QApplication::processEvents();
  }

  bool shows(const QString& text) const {
    for (const QLabel* label : card->findChildren<QLabel*>()) {
      if (label->isVisible() && label->text() == text) return true;
    }
    return false;
  }

  static QPushButton* button(const QWidget& parent, const QString& text) {
    for (QPushButton* candidate : parent.findChildren<QPushButton*>()) {
      if (candidate->isVisible() && candidate->text() == text) return candidate;
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
  }

  // Null is a valid answer here, not a failure: tests use it to check that a dialog has closed.
  // Hidden windows do not count.
  template <typename Window>
  static Window* shown() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (auto* found = qobject_cast<Window*>(window); found && found->isVisible()) return found;
    }
    return nullptr;
  }

  // The field whose label (its buddy) reads so.
  static QLineEdit* field(const QWidget& dialog, const QString& label) {
    // The lookup relies on the dialog setting each caption's buddy; a buddy that is not a line
    // edit gives null.
    for (const QLabel* caption : dialog.findChildren<QLabel*>()) {
      if (caption->text() == label) return qobject_cast<QLineEdit*>(caption->buddy());
    }
    ADD_FAILURE() << "no field " << label.toStdString();
    return nullptr;
  }

  std::unique_ptr<app::ZivoraAccountCard> card;
  int syncs = 0;
};

TEST_P(AccountCardTest, ARefusedLoginKeepsTheDialogThenALoginLinksTheShop) {
  // Unlinked earlier: the address stays.
  database->setSetting(QStringLiteral("endpoint"), platform.address());
  // An empty token means unlinked, so opening the card must not send even an account check.
  database->setSetting(QStringLiteral("token"), QString());
  open();
  EXPECT_TRUE(shows(app::ZivoraAccountCard::notLinkedText));
  EXPECT_TRUE(platform.requests().isEmpty());

  button(*card, QStringLiteral("Relier mon compte"))->click();
  // click() runs its slots before it returns, so the dialog must open without blocking for this
  // line to find it.
  auto* dialog = shown<app::LinkAccountDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Relier mon compte Zivora"));
  EXPECT_EQ(field(*dialog, app::LinkAccountDialog::tillLabel)->text(), QStringLiteral("Caisse 1"));
  EXPECT_EQ(field(*dialog, app::LinkAccountDialog::passwordLabel)->echoMode(), QLineEdit::Password);
  field(*dialog, app::LinkAccountDialog::identifierLabel)->setText(QStringLiteral("lina@shop"));
  field(*dialog, app::LinkAccountDialog::passwordLabel)->setText(QStringLiteral("faux"));

  platform.enqueue(FakeAnswer::json(401, QJsonObject{{QStringLiteral("message"), QStringLiteral("Identifiants invalides")}}));
  button(*dialog, QStringLiteral("Relier"))->click();
  settle();
  EXPECT_EQ(dialog->error(), QStringLiteral("Connexion refusée : vérifiez vos identifiants."));
  // The same window must still be there, with the identifier kept, so that only the password is
  // typed again.
  EXPECT_EQ(shown<app::LinkAccountDialog>(), dialog);
  EXPECT_EQ(field(*dialog, app::LinkAccountDialog::identifierLabel)->text(), QStringLiteral("lina@shop"));
  EXPECT_EQ(stored(QStringLiteral("token")), QString());

  field(*dialog, app::LinkAccountDialog::passwordLabel)->setText(QStringLiteral("juste"));
  // Two answers are needed: one for the login, one for the account check that follows with the new
  // token.
  platform.enqueue(FakeAnswer::json(200, QJsonObject{{QStringLiteral("token"), QStringLiteral("T9")}, {QStringLiteral("data"), account(QStringLiteral("agent"))}}));
  platform.enqueue(accountAnswer(QStringLiteral("agent")));
  button(*dialog, QStringLiteral("Relier"))->click();
  // The three requests are the refused login, the accepted one and the account check.
  ASSERT_TRUE(platform.waitForRequests(3));
  settle();
  EXPECT_EQ(shown<app::LinkAccountDialog>(), nullptr);
  EXPECT_EQ(stored(QStringLiteral("token")), QStringLiteral("T9"));
  EXPECT_EQ(stored(QStringLiteral("endpoint")), platform.address());
  // U+2068 and U+2069 isolate the shop's name, so a right-to-left name cannot reorder the code
  // beside it.
  EXPECT_TRUE(shows(QString::fromUtf16(u"\u2068Pâtisserie Lina\u2069 (C7)")));
  EXPECT_TRUE(shows(QStringLiteral("Connecté : Nadia (agent)")));
  EXPECT_EQ(platform.requests()[1].json().value(QStringLiteral("device_name")), QStringLiteral("Zivora Pro — Caisse 1"));
  EXPECT_EQ(platform.requests()[2].header("Authorization"), "Bearer T9");

  button(*card, QStringLiteral("Synchroniser maintenant"))->click();
  EXPECT_EQ(syncs, 1);
}

TEST_P(AccountCardTest, UnlinkingAsksFirstAndUnlinksTheWholeShopEvenOffline) {
  link(QStringLiteral("T1"));
  platform.enqueue(accountAnswer());
  open();
  EXPECT_TRUE(shows(QStringLiteral("Connecté : Nadia")));

  button(*card, QStringLiteral("Délier ce poste"))->click();
  auto* question = shown<QMessageBox>();
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(question->text().contains(QStringLiteral("toute la boutique")));
  button(*question, QStringLiteral("Annuler"))->click();
  settle();
  EXPECT_EQ(stored(QStringLiteral("token")), QStringLiteral("T1"));
  EXPECT_TRUE(shows(QStringLiteral("Connecté : Nadia")));

  // The connection drops instead of answering the logout; the token must be emptied all the same.
  platform.enqueue(FakeAnswer::close());
  button(*card, QStringLiteral("Délier ce poste"))->click();
  question = shown<QMessageBox>();
  ASSERT_NE(question, nullptr);
  button(*question, QStringLiteral("Délier"))->click();
  settle();
  EXPECT_EQ(stored(QStringLiteral("token")), QString());
  EXPECT_TRUE(shows(app::ZivoraAccountCard::notLinkedText));
  EXPECT_EQ(platform.requests().last().path, "/api/v2/auth/logout");
}

TEST_P(AccountCardTest, AnAccountCheckAnswered401ShowsTheShopUnlinked) {
  link(QStringLiteral("T1"));
  // This answers the card's first refresh, so the shop is unlinked without a click.
  platform.enqueue(FakeAnswer::json(401, QJsonObject{}));
  open();
  EXPECT_TRUE(shows(app::ZivoraAccountCard::notLinkedText));
  EXPECT_EQ(stored(QStringLiteral("token")), QString());
}

ZIVORA_ON_BOTH_ENGINES(AccountCardTest);

}  // namespace
}  // namespace zivora::test
