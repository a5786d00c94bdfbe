// The reviews tab against a fake platform on loopback: statistics, the pending chip, paging, moderation and a refusal;
// and the ages and stars its cards show.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>

#include "config/app_colors.h"
#include "modules/platform/controllers/reviews_controller.h"
#include "modules/platform/views/review_stars.h"
#include "modules/platform/views/reviews_tab.h"
#include "support/control_looks.h"
#include "widgets/app_icon.h"
#include "widgets/pull_to_refresh.h"
#include "platform_tab_fixture.h"

namespace zivora {
namespace {

using app::ReviewsController;
using test::FakeAnswer;

// Checks how reviews are turned into ages, stars and shares, then the reviews tab against queued
// platform answers. A full load makes two requests, the statistics then a page of reviews, while
// "Voir plus" asks only for the next page; the answers must be queued in that order and the tests
// count requests to tell the two apart. The tab reads its clock from this fixed time, so the ages
// on its cards do not change from one run to the next.
const QDateTime kNow(QDate(2026, 12, 14), QTime(20, 0));

TEST(ReviewAges, CountMinutesHoursDaysThenShowTheDate) {
  // Ages are rounded down to the largest whole unit: 59 min 59 s stays 59 min, and 6 days 23 hours
  // stays 6 days. The least shown is one minute, even for a review dated two minutes ahead of the
  // clock. From seven days on the date replaces the age, here 14 less 7, the 7th of December.
  const struct {
    qint64 secondsAgo;
    const char* text;
  } cases[] = {{30, "il y a 1 min"},
               {-120, "il y a 1 min"},
               {59 * 60 + 59, "il y a 59 min"},
               {60 * 60, "il y a 1 h"},
               {23 * 3600 + 59 * 60, "il y a 23 h"},
               {6 * 86400 + 23 * 3600, "il y a 6 j"},
               {7 * 86400, "7 déc. 2026"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ReviewsController::ago(kNow.addSecs(-c.secondsAgo), kNow), QString::fromUtf8(c.text)) << c.secondsAgo;
  }
}

TEST(ReviewStarsAndShares, HalvesAndEmptyDistributions) {
  using S = ReviewsController::Star;
  // 3.5 gives three full stars and a half. The 0.49 left over in 4.49 falls short of a half and
  // leaves the fifth star empty.
  EXPECT_EQ(ReviewsController::stars(3.5), (std::array<S, 5>{S::Full, S::Full, S::Full, S::Half, S::Empty}));
  EXPECT_EQ(ReviewsController::stars(4.49), (std::array<S, 5>{S::Full, S::Full, S::Full, S::Full, S::Empty}));
  // No reviews at all gives five zero shares, where a plain division by the total would not give a
  // number.
  EXPECT_EQ(ReviewsController::shares({0, 0, 0, 0, 0}), (std::array<double, 5>{}));
  // One, one and two reviews out of four. Quarters and halves are exact in binary, so the doubles
  // can be compared with ==.
  EXPECT_EQ(ReviewsController::shares({1, 0, 0, 1, 2}), (std::array<double, 5>{0.25, 0, 0, 0.25, 0.5}));
}

TEST(ReviewStarsAndShares, AHalfStarFillsTheHalfItsRowStartsFrom) {
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
    QWidget host;
    host.setLayoutDirection(direction);
    // Declared after its parent so that it is destroyed first; in the other order the parent would
    // try to delete a child that lives on the stack.
    app::ReviewStars stars(3.5, 24, &host);
    const QList<QLabel*> icons = stars.findChildren<QLabel*>();
    ASSERT_EQ(icons.size(), 5);
    // For 3.5 the half star is the fourth label. The labels are taken in child order, which the
    // layout direction does not change.
    const QImage half = icons.at(3)->pixmap().toImage();
    int left = 0;
    int right = 0;
    for (int y = 0; y < half.height(); ++y) {
      for (int x = 0; x < half.width(); ++x) {
        // Faint pixels are passed over, so the tally compares only the strongly painted part of
        // each half.
        if (half.pixelColor(x, y).alpha() < 200) continue;
        (x < half.width() / 2 ? left : right) += 1;
      }
    }
    EXPECT_EQ(left > right, direction == Qt::LeftToRight) << left << " " << right;
  }
}

// Passing Undefined as status leaves the key out altogether. The date lies 90 seconds before the
// fixed clock, which reads as "il y a 1 min", and the text holds the id so that a test can find
// one card among several.
QJsonObject reviewJson(const QString& id, const QJsonValue& status, double note) {
  QJsonObject review{{"id", id},
                     {"note", note},
                     {"created_at", kNow.addSecs(-90).toUTC().toString(Qt::ISODate)},
                     {"answers_detailed", QJsonArray{QJsonObject{{"type", "rating"}, {"value", note}},
                                                     QJsonObject{{"type", "text"}, {"value", "Service " + id}}}}};
  if (!status.isUndefined()) review.insert("status", status);
  return review;
}

// Only the pending count varies. The distribution names 5 and 4 alone, so the bars for 3, 2 and 1
// must take a missing key as zero.
FakeAnswer statsAnswer(int pending) {
  return FakeAnswer::json(200, QJsonObject{{"data", QJsonObject{{"total", 12},
                                                                 {"pending", pending},
                                                                 {"approved", 9},
                                                                 {"rejected", 1},
                                                                 {"average", 4.2},
                                                                 {"distribution", QJsonObject{{"5", 6}, {"4", 3}}},
                                                                 {"last_30_days", QJsonObject{{"count", 4}}}}}});
}

// The tab goes by these two numbers to offer "Voir plus": page 1 of 2 has more to show, page 2 of
// 2 has not.
FakeAnswer pageAnswer(const QJsonArray& reviews, int page, int last) {
  return FakeAnswer::json(200, QJsonObject{{"data", reviews},
                                           {"meta", QJsonObject{{"current_page", page}, {"last_page", last}}}});
}

class ReviewsTabTest : public test::PlatformTabTest {
 protected:
  // The tab owns the controller through show(), so resetting `shown` frees both.
  void showTab() {
    auto* controller = new ReviewsController(*api);
    show(new app::ReviewsTab(*controller, [] { return kNow; }), controller);
  }

};

TEST_P(ReviewsTabTest, PagesModeratesAndShowsARefusal) {
  platform.enqueue(statsAnswer(3));
  platform.enqueue(pageAnswer({reviewJson("r1", QJsonValue::Undefined, 3.5)}, 1, 2));
  showTab();
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "« Service r1 »"); }));
  EXPECT_NE(test::button(*shown, "En attente · 3"), nullptr);
  EXPECT_TRUE(test::shows(*shown, "il y a 1 min"));
  EXPECT_TRUE(test::shows(*shown, "4,2 / 5"));
  // Request 0 was the statistics; request 1 is the first page, with no filter on the status.
  EXPECT_EQ(platform.requests().at(1).query.queryItemValue("status"), "all");
  EXPECT_EQ(platform.requests().at(1).query.queryItemValue("page"), "1");
  // Without a status the review waits: it can be published or refused.
  EXPECT_NE(test::button(*shown, "Publier"), nullptr);
  QAbstractButton* refuse = test::button(*shown, "Refuser");
  ASSERT_NE(refuse, nullptr);
  // Refusing is the amber block sign, a circle crossed by one bar, as the refused counter's.
  const auto drawn = [](const QIcon& icon) {
    // Icons cannot be compared directly, so both are drawn at one size and brought to one image
    // format, after which == compares their pixels.
    return icon.pixmap(20, 20).toImage().convertToFormat(QImage::Format_ARGB32);
  };
  EXPECT_EQ(drawn(refuse->icon()), drawn(AppIcon::icon(QStringLiteral("block"), AppColors::warning, 20)));

  // The next page is appended, without asking the statistics again; it is the last one.
  platform.enqueue(pageAnswer({reviewJson("r2", "approved", 5)}, 2, 2));
  tapButton("Voir plus");
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "« Service r2 »"); }));
  EXPECT_TRUE(test::shows(*shown, "« Service r1 »"));
  // Two requests for the first load and one for the next page: a third answer for statistics was
  // neither queued nor asked for.
  EXPECT_EQ(platform.requests().size(), 3);
  EXPECT_EQ(platform.requests().at(2).query.queryItemValue("page"), "2");
  QAbstractButton* more = test::button(*shown, "Voir plus");
  // Once the last page is in, the button may be removed or merely hidden.
  EXPECT_TRUE(more == nullptr || !more->isVisible());

  // Refusing under the pending filter reloads the first pending page and the counts.
  platform.enqueue(statsAnswer(1));
  platform.enqueue(pageAnswer({reviewJson("r1", "pending", 3.5)}, 1, 1));
  tapButton("En attente · 3");
  // The chip costs a full load, statistics and first page, which takes the count from 3 to 5. The
  // new figure on the chip comes from the second statistics answer.
  ASSERT_TRUE(test::waitUntil([&] { return platform.requests().size() == 5 && test::button(*shown, "En attente · 1"); }));
  EXPECT_EQ(platform.requests().at(4).query.queryItemValue("status"), "pending");
  // The filtered page replaces the list instead of being appended to it, so the published review
  // has to go.
  ASSERT_TRUE(test::waitUntil([&] { return !test::shows(*shown, "« Service r2 »"); }));

  platform.enqueue(FakeAnswer::json(403, QJsonObject{{"message", "Action non autorisée"}}));
  tapButton("Refuser");
  ASSERT_TRUE(test::waitUntil([&] { return test::banners().contains(QString::fromUtf8("Avis: Action non autorisée")); }));
  // Request 5 is the refusal of r1, which the platform turns down.
  EXPECT_EQ(platform.requests().at(5).json(), (QJsonObject{{"status", "rejected"}}));
  EXPECT_TRUE(test::waitUntil([&] { return test::shows(*shown, "« Service r1 »"); }));
  // The failed change is not followed by a reload: the card stays, the message goes to a banner
  // and the count stops at 6.
  EXPECT_EQ(platform.requests().size(), 6);
}

TEST_P(ReviewsTabTest, APullFromTheTopReloadsAndTheChipsScrollInANarrowTab) {
  platform.enqueue(statsAnswer(0));
  platform.enqueue(pageAnswer({reviewJson("r1", "approved", 5)}, 1, 1));
  showTab();
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "« Service r1 »"); }));
  // The list's content does not widen the tab for the five chips.
  auto* list = shown->findChild<QScrollArea*>();
  EXPECT_LT(list->widget()->minimumSizeHint().width(), 480);

  platform.enqueue(statsAnswer(2));
  platform.enqueue(pageAnswer({reviewJson("r3", "pending", 4)}, 1, 1));
  // A pull one short of the threshold must ask for nothing. The two answers are already queued, so
  // a reload started too early would show up in the count.
  test::dragDown(list->viewport(), PullToRefresh::threshold - 1);
  EXPECT_EQ(platform.requests().size(), 2);
  // Reaching the threshold exactly is enough, and a pull reloads the statistics as well as the
  // list: 2 requests become 4.
  test::dragDown(list->viewport(), PullToRefresh::threshold);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "« Service r3 »"); }));
  EXPECT_NE(test::button(*shown, "En attente · 2"), nullptr);
  EXPECT_EQ(platform.requests().size(), 4);
}

// Each counter shows its own icon on a light tint of its colour; on the banner a rating without reviews draws an empty
// bar, the faint track only, and the filled share of a bar is white.
TEST_P(ReviewsTabTest, CountersShowTheirIconsOnATintAndAnEmptyBarReadsEmpty) {
  platform.enqueue(statsAnswer(1));
  platform.enqueue(pageAnswer({reviewJson("r1", "approved", 5)}, 1, 1));
  showTab();
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "« Service r1 »"); }));
  // The checks below read painted pixels, so the tab is left to settle before it is grabbed.
  test::settle();
  const struct {
    const char* label;
    const char* icon;
    QColor colour;
  } counters[] = {{"Avis reçus", "forum", AppColors::primary},
                  {"En attente", "hourglass_empty", AppColors::warning},
                  {"Publiés", "check_circle", AppColors::success},
                  {"Refusés", "block", AppColors::error}};
  for (const auto& counter : counters) {
    SCOPED_TRACE(counter.label);
    QLabel* caption = nullptr;
    for (QLabel* label : shown->findChildren<QLabel*>()) {
      // The whole text must match, which keeps the counter "En attente" apart from a text that
      // goes on with a number.
      if (label->text() == QString::fromUtf8(counter.label) && label->isVisible()) caption = label;
    }
    ASSERT_NE(caption, nullptr);
    QLabel* mark = nullptr;
    // The icon is found as the label with a pixmap beside the caption, in the same card.
    for (QLabel* label : caption->parentWidget()->findChildren<QLabel*>()) {
      if (!label->pixmap().isNull()) mark = label;
    }
    ASSERT_NE(mark, nullptr);
    // The expected icon is drawn at the pixel ratio of the label, otherwise the two images would
    // differ in size on a scaled screen.
    EXPECT_EQ(mark->pixmap().toImage(),
              AppIcon::pixmap(QString::fromLatin1(counter.icon), counter.colour, 18, mark->devicePixelRatioF()).toImage());
    const QImage drawn = caption->parentWidget()->grab().toImage();
    const qreal ratio = drawn.devicePixelRatio();
    // A point midway across the mark and just under its top edge, to read the ground behind the
    // icon. Widget positions are multiplied by the pixel ratio because the grabbed image is in
    // device pixels.
    const QPoint corner = mark->mapTo(caption->parentWidget(), QPoint(mark->width() / 2, 2));
    const QColor ground = drawn.pixelColor(int(corner.x() * ratio), int(corner.y() * ratio));
    // A light tint: away from the white card, far lighter than the colour itself.
    const auto distance = [](const QColor& one, const QColor& other) {
      return std::abs(one.red() - other.red()) + std::abs(one.green() - other.green()) +
             std::abs(one.blue() - other.blue());
    };
    EXPECT_GT(distance(ground, QColor(Qt::white)), 20) << ground.name().toStdString();
    EXPECT_GT(distance(ground, counter.colour), 150) << ground.name().toStdString();
  }

  const QList<QProgressBar*> bars = shown->findChildren<QProgressBar*>();
  // One bar for each rating, all on the same banner, so the first one's parent serves to grab them
  // together.
  ASSERT_EQ(bars.size(), 5);
  QWidget* banner = bars.front()->parentWidget();
  const QImage drawn = banner->grab().toImage();
  const qreal ratio = drawn.devicePixelRatio();
  // Reads the banner's colour at half the height of a bar, at a fraction of its width counted from
  // the left: 0.1 is near the left end and 0.9 near the right.
  const auto pixelOf = [&](QProgressBar* bar, double along) {
    const QPoint at = bar->mapTo(banner, QPoint(int(bar->width() * along), bar->height() / 2));
    return drawn.pixelColor(int(at.x() * ratio), int(at.y() * ratio));
  };
  // The lowest channel is high only when all three are, so a bright but coloured pixel does not
  // pass for white.
  const auto whiteness = [](const QColor& c) { return std::min({c.red(), c.green(), c.blue()}); };
  // Five bars from 5 down to 1: 6 of 9 reviews gave 5, none gave 1.
  QProgressBar* five = bars.at(0);
  QProgressBar* one = bars.at(4);
  // The bar must really stand at zero, or the colour read at its middle would say nothing about an
  // empty one.
  ASSERT_EQ(one->value(), 0);
  // Six of nine fills about two thirds of the bar, so 0.1 falls in the filled part and 0.9 in the
  // bare track.
  EXPECT_GT(whiteness(pixelOf(five, 0.1)), 240) << "the filled share is white";
  EXPECT_LT(whiteness(pixelOf(one, 0.5)), 200) << "an empty bar lets the banner through";
  EXPECT_LT(whiteness(pixelOf(five, 0.9)), 200) << "the rest of a bar is as empty";
}

// The platform screen on its reviews tab, at 1280×720 in both languages; saved into the folder named by
// ZIVORA_PLATFORM_SCREENSHOTS.
TEST_P(ReviewsTabTest, PicturesInFrenchAndArabic) {
  picturesInFrenchAndArabic(
      {"tickets", "reviews"}, app::PlatformTab::Reviews,
      [this] {
        // One review without a status, one published and one refused show the three kinds of card
        // side by side, on page 1 of 2 so that more remain to load.
        platform.enqueue(statsAnswer(1));
        platform.enqueue(pageAnswer({reviewJson("r1", QJsonValue::Undefined, 3.5), reviewJson("r2", "approved", 5),
                                     reviewJson("r3", "rejected", 1)},
                                    1, 2));
      },
      [this](const app::PlatformTabAccess&, QWidget* parent) -> QWidget* {
        // The page provides the parent, so showTab() does not fit here; the controller is tied to
        // the tab to be freed with it.
        auto* controller = new ReviewsController(*api);
        auto* tab = new app::ReviewsTab(*controller, [] { return kNow; }, parent);
        controller->setParent(tab);
        return tab;
      },
      "« Service r3 »", "platform-reviews");
}

// Runs the parameterised tests on SQLite alone; the plain tests on ages and stars above do not
// depend on it.
INSTANTIATE_TEST_SUITE_P(Engines, ReviewsTabTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
