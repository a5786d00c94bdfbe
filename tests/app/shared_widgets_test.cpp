// The shared screen components: gradient button, banners, sync indicator, brand line and picture picker.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "config/app_colors.h"
#include "config/app_constants.h"
#include "core/services/url_launcher.h"
#include "support/app_fixture.h"
#include "widgets/busy_spinner.h"
#include "widgets/copyright_line.h"
#include "widgets/gradient_button.h"
#include "widgets/pick_images_as_base64.h"
#include "widgets/snackbar.h"
#include "widgets/snackbars.h"
#include "widgets/sync_indicator.h"

namespace zivora {
namespace {

// Drives the shared widgets as children of one shown 800 by 600 window and checks what they draw,
// say and emit. The banner functions receive no parent, so the tests look for their banner among
// this window's children, and a replaced banner stays there until deferred deletions are
// delivered. Tests of translated text write the locale into the store the fixture registered. The
// arrow test goes further and compares rendered pixels through two helpers, while the picture test
// queues its answer to the file dialog before asking for pictures.
class SharedWidgetsTest : public test::AppTest {
 protected:
  SharedWidgetsTest() : store(registerStore()) {
    window.resize(800, 600);
    window.show();
  }

  // Null when no banner is up. With two present, findChild may return the outgoing one, so tests
  // that show a second banner flush deferred deletions before calling this.
  const Snackbar* banner() const { return window.findChild<Snackbar*>(); }

  LocalStore& store;
  QWidget window;
};

TEST_F(SharedWidgetsTest, AGradientButtonTakesTapsOnlyWithAnActionAndWhenNotBusy) {
  GradientButton button(QStringLiteral("Continuer"), QStringLiteral("arrow_forward"), &window);
  int taps = 0;
  QObject::connect(&button, &GradientButton::clicked, [&] { ++taps; });
  button.click();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(button.opacity(), 1.0);

  button.setHasAction(false);
  button.click();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(button.opacity(), 0.6);

  // Being busy outweighs the missing action: taps are refused in both rounds, yet the opacity
  // returns from 0.6 to 1.0 even with no action set.
  for (const bool hasAction : {false, true}) {
    button.setHasAction(hasAction);
    button.setLoading(true);
    button.click();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(button.opacity(), 1.0);
    // The button itself is never shown here, so isVisible() would be false for its children;
    // isVisibleTo asks whether the spinner would appear along with the button.
    EXPECT_TRUE(button.findChild<BusySpinner*>()->isVisibleTo(&button));
  }
  EXPECT_EQ(button.accessibleName(), QStringLiteral("Continuer"));
  EXPECT_EQ(button.sizeHint().height(), 48);
}

// The white mark that starts a gradient button's content (its icon), as light or dark pixels, read off the middle band
// of the button, where its rounded corners leave no light of the window behind it. The mark stands first on the side
// the button's line starts from; a gap of blank columns parts it from the label.
std::vector<std::vector<bool>> iconOf(GradientButton& button) {
  const QImage picture = button.grab().toImage();
  // Only the middle third is read: for a picture 48 pixels high, rows 16 to 31.
  const int top = picture.height() / 3;
  const int bottom = picture.height() * 2 / 3;
  const auto white = [&](int x, int y) { return picture.pixelColor(x, y).lightness() > 200; };
  const auto blank = [&](int x) {
    for (int y = top; y < bottom; ++y) {
      if (white(x, y)) return false;
    }
    return true;
  };
  const bool fromRight = button.isRightToLeft();
  std::vector<int> columns;
  int gap = 0;
  // Scans from the side where reading starts. Blank columns before the first lit one are skipped,
  // and three blank ones in a row after it end the mark: lit up to step 40, the scan stops at step
  // 43. Gaps of one or two columns inside the mark are bridged, but their columns are not kept.
  for (int step = 0; step < picture.width(); ++step) {
    const int x = fromRight ? picture.width() - 1 - step : step;
    if (!blank(x)) {
      columns.push_back(x);
      gap = 0;
    } else if (!columns.empty() && ++gap >= 3) {
      break;
    }
  }
  // A right-to-left scan collects columns in descending order. Sorting puts both directions in
  // left-to-right order, so that mirroring is left to the caller.
  std::sort(columns.begin(), columns.end());
  std::vector<std::vector<bool>> mark;
  for (int x : columns) {
    std::vector<bool> column;
    for (int y = top; y < bottom; ++y) column.push_back(white(x, y));
    mark.push_back(column);
  }
  return mark;
}

// The share of the lit pixels of `one` that `other` does not light where `one` does.
double unlike(const std::vector<std::vector<bool>>& one, const std::vector<std::vector<bool>>& other) {
  // The measure is one-sided: pixels lit only in `other` are not counted, so a full comparison
  // needs both calls. Pixels beyond the size of `other` count as missed; 2 missed out of 10 lit
  // gives 0.2.
  int lit = 0;
  int missed = 0;
  for (size_t x = 0; x < one.size(); ++x) {
    for (size_t y = 0; y < one[x].size(); ++y) {
      if (!one[x][y]) continue;
      ++lit;
      if (x >= other.size() || y >= other[x].size() || !other[x][y]) ++missed;
    }
  }
  // An empty mark gives 1.0, wholly unlike, so a button that drew nothing cannot pass as a match.
  return lit ? double(missed) / lit : 1.0;
}

TEST_F(SharedWidgetsTest, AGradientButtonsArrowPointsAlongTheReadingDirection) {
  // The arrow on a right-to-left screen is the mirror of the left-to-right one: it points the way the line reads.
  std::vector<std::vector<bool>> marks[2];
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    GradientButton button(QStringLiteral("Continuer"), QStringLiteral("arrow_forward"), &window);
    button.setLayoutDirection(direction);
    button.resize(320, 48);
    button.show();
    marks[direction == Qt::RightToLeft ? 1 : 0] = iconOf(button);
  }
  ASSERT_FALSE(marks[0].empty());
  // Reversing the order of the columns flips the mark left to right; the rows inside each column
  // stay as they are.
  std::vector<std::vector<bool>> mirrored(marks[1].rbegin(), marks[1].rend());
  EXPECT_LT(unlike(marks[0], mirrored), 0.2);
  EXPECT_LT(unlike(mirrored, marks[0]), 0.2);
  // And it is not the same mark drawn the same way, which would point against the reading direction.
  EXPECT_GT(unlike(marks[0], marks[1]), 0.3);
}

TEST_F(SharedWidgetsTest, BannersHaveTheirColourAndDuration) {
  struct Case {
    std::function<void()> show;
    QColor colour;
    std::chrono::milliseconds duration;
  };
  const Case cases[] = {
      {[] { showError(QStringLiteral("Erreur"), QStringLiteral("Échec")); }, AppColors::error, std::chrono::seconds(4)},
      {[] { showSuccess(QStringLiteral("Succès"), QStringLiteral("Fait")); }, AppColors::success,
       std::chrono::seconds(3)},
      {[] { showSuccess(QStringLiteral("Succès"), QStringLiteral("Fait"), 6); }, AppColors::success,
       std::chrono::seconds(6)},
      {[] { showInfo(QStringLiteral("Boutique"), QStringLiteral("Note")); }, AppColors::info, std::chrono::seconds(3)},
  };
  for (const Case& shown : cases) {
    shown.show();
    // Delivers the pending deletion of the banner from the previous round; otherwise two could be
    // found and the count of one would fail.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(window.findChildren<Snackbar*>().size(), 1);
    EXPECT_EQ(banner()->background(), shown.colour);
    EXPECT_EQ(banner()->duration(), shown.duration);
    EXPECT_EQ(banner()->geometry().topLeft(), QPoint(12, 12));
    // A margin of 12 on each side: 800 - 24 leaves 776.
    EXPECT_EQ(banner()->width(), window.width() - 24);
  }
}

TEST_F(SharedWidgetsTest, BannerTextsPassThroughTheTranslations) {
  store.setValue(QStringLiteral("locale"), QStringLiteral("ar"));
  showError(QStringLiteral("Erreur"), QStringLiteral("Code ou mot de passe incorrect"));
  EXPECT_EQ(banner()->title(), QStringLiteral("خطأ"));
  EXPECT_EQ(banner()->message(), QStringLiteral("رمز أو كلمة مرور خاطئة"));
  showSuccess(QStringLiteral("Succès"), QStringLiteral("Connexion PostgreSQL réussie !"));
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The locale is still Arabic, yet these two texts come back in French: a text may pass through
  // the translations unchanged.
  EXPECT_EQ(banner()->title(), QStringLiteral("Succès"));
  EXPECT_EQ(banner()->message(), QStringLiteral("Connexion PostgreSQL réussie !"));
}

TEST_F(SharedWidgetsTest, ALongMessageIsCutAfterFourLines) {
  window.resize(360, 600);
  const QString longMessage = QStringLiteral("Le serveur ne répond pas. ").repeated(30);
  showError(QStringLiteral("Erreur"), longMessage);
  QLabel* message = nullptr;
  // The label is found by how its text begins, since the cut changes the end.
  for (QLabel* label : banner()->findChildren<QLabel*>()) {
    if (label->text().startsWith(QStringLiteral("Le serveur"))) message = label;
  }
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(message->text().endsWith(QStringLiteral("…")));
  EXPECT_LT(message->text().size(), longMessage.size());
  // Height is measured at the label's real width, with 4 pixels of slack over four lines.
  EXPECT_LE(message->heightForWidth(message->width()), message->fontMetrics().lineSpacing() * 4 + 4);
  // Only the label is shortened; the banner still holds the whole message.
  EXPECT_EQ(banner()->message(), longMessage);
}

TEST_F(SharedWidgetsTest, TheSyncIndicatorShowsTheStateTheRunAndTheEntriesInError) {
  SyncIndicator indicator(&window);
  indicator.show();
  const QDateTime ended(QDate(2026, 12, 13), QTime(19, 24));
  struct Case {
    SyncState state;
    QString text;
    QColor colour;
    bool spinner;
    QString errors;
    QString toolTip;
  };
  const Case cases[] = {
      {{}, QStringLiteral("Hors ligne"), AppColors::warning, false, QString(), QStringLiteral("Pas encore de synchronisation")},
      {{.online = false, .running = true, .pending = 2}, QStringLiteral("Hors ligne"), AppColors::warning, true, QString(),
       QStringLiteral("Synchronisation en cours")},
      {{.online = true, .last = SyncState::Outcome::Done, .lastEnd = ended}, QStringLiteral("Synchronisé"),
       AppColors::success, false, QString(), QStringLiteral("Dernière synchronisation : dim. 13 déc. · 19:24 · terminée")},
      // A pending count left by the last pass does not spin once the run is over.
      {{.online = true, .pending = 3, .inError = 2, .last = SyncState::Outcome::OtherTill, .lastEnd = ended},
       QStringLiteral("3 en attente"), AppColors::success, false, QStringLiteral("2 en erreur"),
       QStringLiteral("Dernière synchronisation : dim. 13 déc. · 19:24 · une autre caisse synchronise")},
  };
  // One indicator goes through the cases in turn, so each state must also clear what the one
  // before it left, such as the spinner of the second case.
  for (const Case& c : cases) {
    indicator.setState(c.state);
    EXPECT_EQ(indicator.text(), c.text);
    EXPECT_EQ(indicator.color(), c.colour);
    EXPECT_EQ(indicator.spinnerShown(), c.spinner);
    EXPECT_EQ(indicator.errorText(), c.errors);
    EXPECT_EQ(indicator.toolTip(), c.toolTip);
    EXPECT_TRUE(indicator.requeueButton()->isHidden()) << "nothing to queue again without a synchronisation";
  }
  store.setValue(QStringLiteral("locale"), QStringLiteral("ar"));
  // The event is sent by hand after the locale changes. The indicator still holds the last case's
  // state, hence 3 pending in Arabic.
  QEvent changed(QEvent::LanguageChange);
  QApplication::sendEvent(&indicator, &changed);
  EXPECT_EQ(indicator.text(), QStringLiteral("3 في الانتظار"));
}

// Stands in for the real launcher, so following a link records the address and opens no browser.
class RecordingLauncher : public UrlLauncher {
 public:
  bool open(const QUrl& url) override {
    opened.append(url);
    return true;
  }
  QList<QUrl> opened;
};

TEST_F(SharedWidgetsTest, TheBrandLineLinksToTheMakersSite) {
  // The cast holds because the factory given here makes a RecordingLauncher.
  auto& launcher = static_cast<RecordingLauncher&>(
      services().putPermanent<UrlLauncher>([] { return std::make_unique<RecordingLauncher>(); }));
  CopyrightLine line(&window);
  QLabel* link = nullptr;
  bool copyrightShown = false;
  for (QLabel* label : line.findChildren<QLabel*>()) {
    if (label->toolTip() == AppConstants::makerAddress.toString()) link = label;
    copyrightShown = copyrightShown || label->text() == AppConstants::copyright();
  }
  EXPECT_TRUE(copyrightShown);
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(link->text().contains(AppConstants::makerDomain));
  // Emits the label's signal directly, which spares the test from finding where the link is drawn.
  emit link->linkActivated(AppConstants::makerAddress.toString());
  EXPECT_EQ(launcher.opened, QList<QUrl>{AppConstants::makerAddress});
}

// Answers the open-file dialog as soon as it shows.
void answerDialog(const std::function<void(QFileDialog&)>& answer) {
  // The zero timer fires only once an event loop runs, so this must be called before the dialog is
  // requested. A failed assertion leaves the lambda alone, not the test that queued it.
  QTimer::singleShot(0, [answer] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    answer(*dialog);
  });
}

TEST_F(SharedWidgetsTest, ChosenPicturesComeBackAsBase64AndACancelGivesNothing) {
  const QString picture = home_.filePath(QStringLiteral("photo.png"));
  QFile file(picture);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The first byte is outside ASCII, so the comparison at the end also shows that the content is
  // encoded as raw bytes, not as text.
  file.write("\x89PNG-bytes");
  file.close();

  answerDialog([](QFileDialog& dialog) { dialog.reject(); });
  QFuture<QStringList> cancelled = pickImagesAsBase64(&window);
  // Waits by running events before result() is called, as result() would block this thread while
  // the dialog still needs it.
  ASSERT_TRUE(waitUntil([&] { return cancelled.isFinished(); }));
  EXPECT_TRUE(cancelled.result().isEmpty());

  answerDialog([picture](QFileDialog& dialog) {
    dialog.selectFile(picture);
    // QFileDialog makes accept() protected; through QDialog it is public, and the virtual call
    // still reaches the file dialog's own version.
    static_cast<QDialog&>(dialog).accept();
  });
  QFuture<QStringList> chosen = pickImagesAsBase64(&window, true);
  ASSERT_TRUE(waitUntil([&] { return chosen.isFinished(); }));
  EXPECT_EQ(chosen.result(), QStringList{QString::fromLatin1(QByteArray("\x89PNG-bytes").toBase64())});
}

}  // namespace
}  // namespace zivora
