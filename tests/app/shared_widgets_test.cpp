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

class SharedWidgetsTest : public test::AppTest {
 protected:
  SharedWidgetsTest() : store(registerStore()) {
    window.resize(800, 600);
    window.show();
  }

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

  for (const bool hasAction : {false, true}) {
    button.setHasAction(hasAction);
    button.setLoading(true);
    button.click();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(button.opacity(), 1.0);
    EXPECT_TRUE(button.findChild<BusySpinner*>()->isVisibleTo(&button));
  }
  EXPECT_EQ(button.accessibleName(), QStringLiteral("Continuer"));
  EXPECT_EQ(button.sizeHint().height(), 48);
}

// Where the arrow of a gradient button points: the side of its icon (the white mark standing alone at the start of the
// button's content) that holds most of its white, the arrow's head. Only the middle band of the button is read, where
// its rounded corners leave no light of the window behind it.
Qt::Edge arrowPointsTo(GradientButton& button) {
  const QImage picture = button.grab().toImage();
  const auto whiteIn = [&](int x) {
    int count = 0;
    for (int y = picture.height() / 3; y < picture.height() * 2 / 3; ++y) {
      count += picture.pixelColor(x, y).lightness() > 235 ? 1 : 0;
    }
    return count;
  };
  // The icon stands first on the side the button's line starts from; a gap of blank columns parts it from the label.
  const bool fromRight = button.isRightToLeft();
  std::vector<int> columns;
  int blank = 0;
  for (int step = 0; step < picture.width(); ++step) {
    const int x = fromRight ? picture.width() - 1 - step : step;
    if (whiteIn(x) > 0) {
      columns.push_back(x);
      blank = 0;
    } else if (!columns.empty() && ++blank >= 3) {
      break;
    }
  }
  if (columns.empty()) return Qt::TopEdge;
  const auto [first, last] = std::minmax_element(columns.begin(), columns.end());
  const double middle = (*first + *last) / 2.0;
  double weighted = 0;
  int total = 0;
  for (int x : columns) {
    weighted += x * whiteIn(x);
    total += whiteIn(x);
  }
  return weighted / total > middle ? Qt::RightEdge : Qt::LeftEdge;
}

TEST_F(SharedWidgetsTest, AGradientButtonsArrowPointsAlongTheReadingDirection) {
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
    GradientButton button(QStringLiteral("Continuer"), QStringLiteral("arrow_forward"), &window);
    button.setLayoutDirection(direction);
    button.resize(320, 48);
    button.show();
    EXPECT_EQ(arrowPointsTo(button), direction == Qt::RightToLeft ? Qt::LeftEdge : Qt::RightEdge);
  }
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
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(window.findChildren<Snackbar*>().size(), 1);
    EXPECT_EQ(banner()->background(), shown.colour);
    EXPECT_EQ(banner()->duration(), shown.duration);
    EXPECT_EQ(banner()->geometry().topLeft(), QPoint(12, 12));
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
  EXPECT_EQ(banner()->title(), QStringLiteral("Succès"));
  EXPECT_EQ(banner()->message(), QStringLiteral("Connexion PostgreSQL réussie !"));
}

TEST_F(SharedWidgetsTest, ALongMessageIsCutAfterFourLines) {
  window.resize(360, 600);
  const QString longMessage = QStringLiteral("Le serveur ne répond pas. ").repeated(30);
  showError(QStringLiteral("Erreur"), longMessage);
  QLabel* message = nullptr;
  for (QLabel* label : banner()->findChildren<QLabel*>()) {
    if (label->text().startsWith(QStringLiteral("Le serveur"))) message = label;
  }
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(message->text().endsWith(QStringLiteral("…")));
  EXPECT_LT(message->text().size(), longMessage.size());
  EXPECT_LE(message->heightForWidth(message->width()), message->fontMetrics().lineSpacing() * 4 + 4);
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
  QEvent changed(QEvent::LanguageChange);
  QApplication::sendEvent(&indicator, &changed);
  EXPECT_EQ(indicator.text(), QStringLiteral("3 في الانتظار"));
}

class RecordingLauncher : public UrlLauncher {
 public:
  bool open(const QUrl& url) override {
    opened.append(url);
    return true;
  }
  QList<QUrl> opened;
};

TEST_F(SharedWidgetsTest, TheBrandLineLinksToTheMakersSite) {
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
  emit link->linkActivated(AppConstants::makerAddress.toString());
  EXPECT_EQ(launcher.opened, QList<QUrl>{AppConstants::makerAddress});
}

// Answers the open-file dialog as soon as it shows.
void answerDialog(const std::function<void(QFileDialog&)>& answer) {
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
  file.write("\x89PNG-bytes");
  file.close();

  answerDialog([](QFileDialog& dialog) { dialog.reject(); });
  QFuture<QStringList> cancelled = pickImagesAsBase64(&window);
  ASSERT_TRUE(waitUntil([&] { return cancelled.isFinished(); }));
  EXPECT_TRUE(cancelled.result().isEmpty());

  answerDialog([picture](QFileDialog& dialog) {
    dialog.selectFile(picture);
    static_cast<QDialog&>(dialog).accept();
  });
  QFuture<QStringList> chosen = pickImagesAsBase64(&window, true);
  ASSERT_TRUE(waitUntil([&] { return chosen.isFinished(); }));
  EXPECT_EQ(chosen.result(), QStringList{QString::fromLatin1(QByteArray("\x89PNG-bytes").toBase64())});
}

}  // namespace
}  // namespace zivora
