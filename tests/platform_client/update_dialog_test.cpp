// The update check against a fake platform: an optional offer, a mandatory one that cannot be dismissed, and silence
// without a download address or without an answer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>

#include "app/shell/update_dialog.h"
#include "core/services/url_launcher.h"
#include "core/sync/update_service.h"
#include "platform_waits.h"
#include "support/fake_platform.h"

namespace zivora::test {
namespace {

// Stands in for the real launcher, so a click on the download button is recorded here and no
// browser opens. Returning true reports each opening as a success.
struct RecordingLauncher : UrlLauncher {
  bool open(const QUrl& url) override {
    opened.append(url);
    return true;
  }
  QList<QUrl> opened;
};

class UpdateDialogTest : public ::testing::Test {
 protected:
  // Dialogs outlive the check that opened them, so leftovers are deleted here, or the next test's
  // dialog() could find them. The cast gives null for other kinds of window, and deleting null
  // does nothing. This body runs before the members are destroyed, so the launcher the dialogs
  // were given still exists.
  ~UpdateDialogTest() override {
    for (QWidget* window : QApplication::topLevelWidgets()) delete qobject_cast<app::UpdateDialog*>(window);
  }

  // Runs one check answered with that release; the dialog it opened, if any.
  app::UpdateDialog* check(const QJsonObject& release) {
    // The answer is queued before the check starts, so it is waiting when the request arrives.
    platform.enqueue(FakeAnswer::json(200, QJsonObject{{QStringLiteral("data"), release}}));
    return checkAnswered();
  }

  // Runs one check; the dialog it opened, if any, once the answer has been read. An answer read
  // shows its dialog at once, so a second check that shows none proves the first one's silence.
  app::UpdateDialog* checkAnswered() {
    service.checkAndPrompt();
    // Counted before the event loop runs again, which relies on the request just started not being
    // recorded yet: with none recorded so far, this waits for the first.
    const qsizetype sent = platform.requests().size() + 1;
    EXPECT_TRUE(platform.waitForRequests(sent));
    // A dialog ends the wait early, while silence takes the full 2 s. The nine silent checks of
    // the last test therefore need about 18 s.
    const QDeadlineTimer deadline(2000);
    while (!dialog() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return dialog();
  }

  static app::UpdateDialog* dialog() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      // A dismissed dialog may still exist as a hidden widget, so only a visible one counts.
      if (auto* found = qobject_cast<app::UpdateDialog*>(window); found && found->isVisible()) return found;
    }
    return nullptr;
  }

  static QStringList buttons(const QWidget& dialog) {
    QStringList texts;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) texts.append(button->text());
    return texts;
  }

  static QPushButton* button(const QWidget& dialog, const QString& text) {
    for (QPushButton* candidate : dialog.findChildren<QPushButton*>()) {
      if (candidate->text() == text) return candidate;
    }
    return nullptr;
  }

  // Compares the whole text of one label, so the version sentence and the release notes must share
  // a label to match.
  static bool shows(const QWidget& dialog, const QString& text) {
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
      if (label->text() == text) return true;
    }
    return false;
  }

  FakePlatform platform;
  RecordingLauncher launcher;
  // Declared last because its initialiser reads the platform's address and its callback uses the
  // launcher. It is also destroyed first, before either of them.
  UpdateService service{[this](const UpdateOffer& offer) { app::UpdateDialog::present(offer, launcher); }, platform.address()};
};

// A complete offer that tests spoil one field at a time: insert() replaces the value of an
// existing key.
QJsonObject release(bool required) {
  return {{QStringLiteral("latest"), QStringLiteral("1.1.0")},
          {QStringLiteral("update_available"), true},
          {QStringLiteral("update_required"), required},
          {QStringLiteral("download_url"), QStringLiteral("https://downloads.example/zivora-1.1.0.exe")}};
}

TEST_F(UpdateDialogTest, AnOptionalUpdateCanWait) {
  app::UpdateDialog* offer = check(release(false));
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(shows(*offer, QStringLiteral("Nouvelle version de Zivora Pro")));
  EXPECT_TRUE(shows(*offer, QStringLiteral("Version 1.1.0 disponible (vous avez la 1.0.2).")));
  EXPECT_EQ(buttons(*offer), (QStringList{QStringLiteral("Plus tard"), QStringLiteral("Télécharger")}));

  button(*offer, QStringLiteral("Télécharger"))->click();
  EXPECT_EQ(launcher.opened, QList<QUrl>{QUrl(QStringLiteral("https://downloads.example/zivora-1.1.0.exe"))});
  // Downloading leaves the offer open; only "Plus tard" closes it.
  EXPECT_TRUE(offer->isVisible());
  button(*offer, QStringLiteral("Plus tard"))->click();
  EXPECT_EQ(dialog(), nullptr);

  const RecordedRequest& request = platform.requests().first();
  EXPECT_EQ(request.target, "/api/v2/pro/version?version=1.0.2&platform=windows");
  EXPECT_FALSE(request.hasHeader("Authorization"));
}

TEST_F(UpdateDialogTest, AMandatoryUpdateCannotBeDismissed) {
  QJsonObject required = release(true);
  required.insert(QStringLiteral("notes"), QStringLiteral("Corrige l'impression."));
  app::UpdateDialog* offer = check(required);
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(shows(*offer, QStringLiteral("Mise à jour obligatoire")));
  EXPECT_TRUE(shows(*offer, QStringLiteral("Version 1.1.0 disponible (vous avez la 1.0.2).\n\nCorrige l'impression.")));
  EXPECT_EQ(buttons(*offer), QStringList{QStringLiteral("Télécharger")});
  EXPECT_FALSE(offer->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  // QDialog turns the Escape key into reject(), while close() is what closing the window calls.
  // The same dialog must still be visible after both.
  offer->reject();
  offer->close();
  EXPECT_EQ(dialog(), offer);
}

TEST_F(UpdateDialogTest, NothingIsShownWithoutAnHttpsAddressToDownload) {
  QJsonObject noAddress = release(false);
  noAddress.remove(QStringLiteral("download_url"));
  QJsonObject requiredOnly = release(true);
  // The text "yes" in place of a boolean does not count as an available update, even with a valid
  // address and the required flag set.
  requiredOnly.insert(QStringLiteral("update_available"), QStringLiteral("yes"));
  for (const QJsonObject& answer : {noAddress, requiredOnly, QJsonObject{}}) EXPECT_EQ(check(answer), nullptr);
  // "Télécharger" opens the address as it is: only a web address over https is offered.
  for (const char* address : {"file:///etc/passwd", "http://downloads.example/zivora-1.1.0.exe",
                              "smb://files.example/zivora.exe", "javascript:alert(1)", "/downloads/zivora.exe"}) {
    QJsonObject elsewhere = release(true);
    elsewhere.insert(QStringLiteral("download_url"), QString::fromLatin1(address));
    EXPECT_EQ(check(elsewhere), nullptr) << address;
  }

  // An error answer carries no release at all, and the check stays silent instead of reporting it.
  platform.enqueue(FakeAnswer::json(503, QJsonObject{{QStringLiteral("message"), QStringLiteral("Maintenance")}}));
  EXPECT_EQ(checkAnswered(), nullptr);
  EXPECT_TRUE(launcher.opened.isEmpty());
}

}  // namespace
}  // namespace zivora::test
