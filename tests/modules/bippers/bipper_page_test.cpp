// The pager screen driven through its widgets against a fake platform: the keypad, a launch that shows the QR card,
// and its pictures in French and Arabic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "config/app_colors.h"
#include "modules/bippers/controllers/bipper_controller.h"
#include "modules/bippers/views/bipper_page.h"
#include "support/control_looks.h"
#include "support/linked_platform_fixture.h"
#include "support/page_theme.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

using app::BipperController;
using test::FakeAnswer;

// A checkerboard standing for the platform's QR picture.
QString qrPicture() {
  // One bit per pixel, so setPixel() takes a colour index, 0 or 1, which the modulo below yields.
  QImage image(29, 29, QImage::Format_Mono);
  for (int y = 0; y < 29; ++y) {
    // Squares of 3 pixels: (0,0) gives 0, (3,0) gives 1 and (3,3) gives 2 % 2 = 0 again.
    for (int x = 0; x < 29; ++x) image.setPixel(x, y, (x / 3 + y / 3) % 2);
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // The PNG travels inside JSON, hence the base64 text, which the tests put under "qr_png".
  return QString::fromLatin1(png.toBase64());
}

// Shows a real BipperPage over a controller whose timer does not tick and whose clock stands
// still. The requests are therefore those of the start and of the buttons pressed, and each test
// enqueues their answers in that order.
class BipperPageTest : public test::LinkedPlatformTest {
 protected:
  void TearDown() override {
    // The page goes first and takes its child controller along, while the `api` that controller
    // refers to still exists.
    page.reset();
    LinkedPlatformTest::TearDown();
  }

  void showPage(const QSize& size = {1280, 720}) {
    // The timer factory returns an inert object, so no poll comes between the enqueued answers.
    // The clock is fixed at 19:30 on 14 December 2026, the moment pager() counts back from.
    controller = new BipperController(
        *api, [](std::chrono::milliseconds, std::function<void()>) { return std::make_unique<QObject>(); },
        [] { return QDateTime(QDate(2026, 12, 14), QTime(19, 30)); });
    // Stands in for the browser: the address is noted and reported as opened, so a test can tell
    // whether the page tried to open one.
    page = std::make_unique<app::BipperPage>(*controller, [this](const QString& address) {
      openedAddresses << address;
      return true;
    });
    // The page needs the controller at construction, so ownership passes to it afterwards; from
    // here the controller is deleted with the page.
    controller->setParent(page.get());
    page->resize(size);
    test::showActive(*page);
  }

  // Valid only while `page` lives; each showPage() sets a new one.
  BipperController* controller = nullptr;  // the page's

  // `minutes` is the pager's age on the fixed clock: 12 gives a created_at of 19:18. The label
  // serves as the order number too.
  static QJsonObject pager(const QString& id, const QString& label, const QString& status, bool scanned,
                           const QString& service, int minutes) {
    return {{"id", id},           {"number", 3},         {"label", label},
            {"status", status},   {"scanned", scanned},  {"service_type", service},
            {"order_number", label},
            {"created_at", QDateTime(QDate(2026, 12, 14), QTime(19, 30)).addSecs(-60 * minutes).toString(Qt::ISODate)}};
  }

  static FakeAnswer account() {
    return FakeAnswer::json(200, QJsonObject{{"data", QJsonObject{{"user", QJsonObject{{"name", "Nadia"}}},
                                                                  {"company", QJsonObject{{"code", "C7"}}}}}});
  }

  // Three pagers in progress, one for each status line the pictures check (ringing, scanned, not
  // scanned yet), and two closed ones. The first closed one still awaits pickup and was closed at
  // 19:27, three minutes before the fixed clock.
  static FakeAnswer queue() {
    QJsonObject closed = pager("b4", "38", "closed", true, "takeaway", 20);
    closed.insert("awaiting_pickup", true);
    closed.insert("closed_at", QDateTime(QDate(2026, 12, 14), QTime(19, 27)).toString(Qt::ISODate));
    return FakeAnswer::json(
        200, QJsonObject{{"data", QJsonArray{pager("b1", "41", "ready", true, "dine_in", 12),
                                             pager("b2", "42", "waiting", true, "takeaway", 6),
                                             pager("b3", "43", "waiting", false, "dine_in", 1)}},
                         {"recent", QJsonArray{closed, pager("b5", "37", "closed", true, "dine_in", 30)}}});
  }

  std::unique_ptr<app::BipperPage> page;
  QStringList openedAddresses;
};

// Follows one order from the keypad to the QR card, then a customer screen address that must be
// refused. The platform is asked for the account, the queue, the launch, the queue again and the
// address.
TEST_P(BipperPageTest, TheKeypadTypesTheOrderNumberAndALaunchShowsTheQrCard) {
  platform.enqueue(account());
  platform.enqueue(queue());
  showPage();
  // The 3 counts the "data" pagers and not the two under "recent"; seeing it means the first queue
  // has been drawn.
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*page, "3 en cours"); }));
  QLineEdit* number = test::field(*page, "N° de commande (facultatif)");
  ASSERT_NE(number, nullptr);
  // On an empty field the key must change nothing.
  test::tap(test::button(*page, "Effacer"));
  EXPECT_EQ(number->text(), "");
  for (const char* key : {"4", "4", "5"}) test::tap(test::button(*page, key));
  // Erases one character and not the whole number: "445" becomes "44".
  test::tap(test::button(*page, "Effacer"));
  EXPECT_EQ(number->text(), "44");

  // No pager of queue() is labelled 44, so "Bipper 44" can appear only through the answer to this
  // launch.
  QJsonObject launched = pager("b6", "44", "waiting", false, "dine_in", 0);
  launched.insert("qr_png", qrPicture());
  platform.enqueue(FakeAnswer::json(200, QJsonObject{{"data", launched}}));
  platform.enqueue(queue());
  test::tap(test::button(*page, "Lancer le bipper"));
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*page, "Bipper 44"); }));
  // The field is emptied for the next order once the launch has succeeded.
  EXPECT_EQ(number->text(), "");
  EXPECT_EQ(platform.requests().at(2).json(), (QJsonObject{{"service_type", "dine_in"}, {"order_number", "44"}}));

  // The customer screen's address opens only when it is a web address.
  platform.enqueue(FakeAnswer::json(200, QJsonObject{{"data", QJsonObject{{"url", "file:///etc/passwd"}}}}));
  test::tap(test::button(*page, "Écran client"));
  ASSERT_TRUE(test::waitUntil([&] { return !test::banners().isEmpty(); }));
  // The file address must be stopped before the opener is called, and the user told through the
  // banner.
  EXPECT_TRUE(openedAddresses.isEmpty());
  EXPECT_EQ(test::banners().back(), QString::fromUtf8("Bipper: Impossible d’ouvrir le navigateur."));
}

// The screen with its queue and a pager just launched, at 1280×720 in both languages and at 800×600, where the launcher
// goes above the queue; saved into the folder named by ZIVORA_PAGER_SCREENSHOTS.
TEST_P(BipperPageTest, PicturesInFrenchAndArabic) {
  const struct {
    const char* language;
    QSize size;
    const char* file;
  } looks[] = {{"fr", {1280, 720}, "pagers-fr.png"}, {"ar", {1280, 720}, "pagers-ar.png"},
               {"fr", {800, 600}, "pagers-fr-800x600.png"}};
  for (const auto& look : looks) {
    SCOPED_TRACE(look.file);
    test::applyTheme(look.language);
    // `api` outlives the pages of this loop, so the account is asked for only while no profile is
    // known. An extra account answer would be served to the queue request and shift the following
    // ones.
    if (!api->profile()) platform.enqueue(account());
    platform.enqueue(queue());
    // Built after the theme is applied, so the page is laid out in the direction of its language.
    showPage(look.size);
    ASSERT_TRUE(test::waitUntil([&] { return test::shows(*page, "3 en cours"); }));
    QJsonObject launched = pager("b6", "44", "waiting", false, "dine_in", 0);
    launched.insert("qr_png", qrPicture());
    platform.enqueue(FakeAnswer::json(200, QJsonObject{{"data", launched}}));
    platform.enqueue(queue());
    test::tap(test::button(*page, "Lancer le bipper"));
    ASSERT_TRUE(test::waitUntil([&] { return test::shows(*page, "Bipper 44"); }));
    // The queue asked again after the launch has landed, so that the lines checked below are those drawn.
    ASSERT_TRUE(test::waitUntil([&] { return !controller->refreshing(); }));
    const QImage picture = test::pagePicture(*page, "ZIVORA_PAGER_SCREENSHOTS", look.file);
    // A picture holds device pixels: at a ratio of 2, a 1280×720 page gives 2560×1440, which the
    // division brings back.
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), look.size);
    // Each status line and each service tag starts with its mark; "Relancer" is amber.
    const bool rightToLeft = QApplication::isRightToLeft();
    // Looks among the labels with the same parent, whose geometries share one coordinate system,
    // for a visible picture on the text's row, just before it in reading direction.
    const auto markBefore = [rightToLeft](const QLabel& text) {
      for (const QLabel* mark : text.parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (mark->pixmap().isNull() || !mark->isVisible()) continue;
        const QRect at = mark->geometry();
        const QRect words = text.geometry();
        // Skips a mark whose middle falls outside the text's height, as it belongs to another row.
        if (at.center().y() < words.top() || at.center().y() > words.bottom()) continue;
        // Left to right, a mark ending at 30 before words starting at 38 gives 8. Right to left
        // the mark is on the right, so the subtraction turns round; a mark on the wrong side gives
        // a negative gap and is rejected.
        const int gap = rightToLeft ? at.left() - words.right() : words.left() - at.right();
        if (gap > 0 && gap < 20) return true;
      }
      return false;
    };
    for (const char* shown : {"Sonne chez le client", "Scanné, en préparation", "En attente du scan", "Sur place",
                              "À emporter"}) {
      // Compared by its beginning, since a label may carry more after the status or service.
      const QLabel* text = test::visibleFirst(page->findChildren<QLabel*>(), [&](const QLabel& label) {
        return label.text().startsWith(QString::fromUtf8(shown));
      });
      ASSERT_NE(text, nullptr) << shown;
      EXPECT_TRUE(markBefore(*text)) << shown;
    }
    ASSERT_NE(test::button(*page, "Relancer"), nullptr);
    // More than half of the button must have the warning colour, which leaves room for its text
    // and edges.
    EXPECT_GT(test::shareOf(*test::button(*page, "Relancer"), AppColors::warning), 0.5);
    // The page and its controller go before the next look changes the theme and enqueues answers,
    // so the old controller cannot consume them.
    page.reset();
  }
}

// The TEST_P bodies above run only through this instantiation, here once each, on SQLite.
INSTANTIATE_TEST_SUITE_P(Engines, BipperPageTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
