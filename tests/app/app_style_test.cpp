// The program's drawing rules in both reading directions: texts laid out in their own direction on the side their
// screen reads from, a button's icon and label as one group, dialog buttons in one order, names cut at their own end.
#include "config/app_style.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>

#include "support/drawn_text.h"
#include "support/page_theme.h"
#include "support/widget_helpers.h"
#include "widgets/app_icon.h"
#include "widgets/card_painting.h"
#include "widgets/grouped_tab_widget.h"
#include "widgets/page_heading.h"

namespace zivora::test {
namespace {

// The first and last columns of `area` in `picture` that hold ink: pixels far from the area's background (its corner).
std::pair<int, int> inkSpan(const QImage& picture, const QRect& area) {
  // `area` is read in the picture's own pixels, so it matches widget coordinates only at a device
  // pixel ratio of 1.
  const int background = picture.pixelColor(area.topLeft()).lightness();
  // The span starts inside out: an area without ink gives its right edge as first and its left
  // edge as last, so first > last tells that nothing was found.
  int first = area.right();
  int last = area.left();
  for (int x = area.left(); x <= area.right(); ++x) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
      // Ink may be darker or lighter than the background; a difference of 60 or less, such as a
      // faint edge, does not count.
      if (std::abs(picture.pixelColor(x, y).lightness() - background) > 60) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  return {first, last};
}

class AppStyleTest : public ::testing::Test {
 protected:
  // Runs after each test's body, once the widgets it held on the stack are gone, and also when an
  // ASSERT left the body early.
  ~AppStyleTest() override { releaseScreens(); }
};

// Where a test widget shows its text: the area the text may take once the widget is shown, and whether the text
// stands at the start of its line (rather than in the middle).
struct Placed {
  std::function<QRect()> area;
  bool leading;
};

// Crosses two themes, two layout directions, four places and five texts, which makes 80 hosts,
// each built afresh. Every case checks the order of the letters; those marked as leading also
// check the side the text stands on.
TEST_F(AppStyleTest, EveryTextReadsInItsOwnDirectionFromTheSideItsScreenReadsFrom) {
  const auto table = [](QWidget& host, QStandardItemModel* model) {
    auto* view = new QTableView(&host);
    view->setModel(model);
    view->verticalHeader()->hide();
    // The single column fills the 400 px view, which leaves enough blank beside a short text to
    // tell which side it hugs.
    view->horizontalHeader()->setStretchLastSection(true);
    view->setGeometry(10, 10, 400, 120);
    return view;
  };
  // Areas are compared with positions in a drawing of the whole host, so a rectangle given in a
  // child's coordinates is moved to the window's; its size stays the same.
  const auto inHost = [](const QWidget* widget, QRect area) {
    return QRect(widget->mapTo(widget->window(), area.topLeft()), area.size());
  };
  const struct {
    const char* where;
    // Builds the widget showing `text` inside the 420 px wide host.
    std::function<Placed(QWidget& host, const QString& text)> build;
  } places[] = {
      {"a label wider than its text",
       [](QWidget& host, const QString& text) {
         auto* label = new QLabel(text, &host);
         label->setGeometry(10, 10, 400, 40);
         return Placed{[label] { return label->geometry(); }, true};
       }},
      {"a list cell",
       [&](QWidget& host, const QString& text) {
         auto* model = new QStandardItemModel(1, 1, &host);
         model->setItem(0, 0, new QStandardItem(text));
         QTableView* view = table(host, model);
         view->horizontalHeader()->hide();
         // Asked for only after the host is shown, when the cell has its final place. The view and
         // the model belong to the host, so the pointers copied here still hold then. The 2 px
         // taken off each side keep the cell's edge out of the ink.
         return Placed{[=] { return inHost(view->viewport(), view->visualRect(model->index(0, 0)).adjusted(2, 2, -2, -2)); },
                       true};
       }},
      {"a list heading",
       [&](QWidget& host, const QString& text) {
         auto* model = new QStandardItemModel(0, 1, &host);
         model->setHorizontalHeaderLabels({text});
         const QHeaderView* header = table(host, model)->horizontalHeader();
         // A heading is checked for the order of its letters only, not for the side it stands on.
         return Placed{[=] { return inHost(header, header->rect().adjusted(2, 2, -2, -2)); }, false};
       }},
      {"a drop-down",
       [](QWidget& host, const QString& text) {
         auto* combo = new QComboBox(&host);
         combo->addItem(text);
         combo->setGeometry(10, 10, 400, 56);
         const bool mirrored = host.layoutDirection() == Qt::RightToLeft;
         // Leaves out 34 px at the end of the line, where a drop-down has its arrow, which would
         // otherwise count as ink: on the left when mirrored, else on the right.
         return Placed{[=] { return combo->geometry().adjusted(mirrored ? 34 : 4, 4, mirrored ? -4 : -34, -4); },
                       true};
       }},
  };
  // Each reads otherwise when laid out right to left.
  const char16_t* texts[] = {u"10\u202F000,00 DA", u"Retour #", u"% du panier", u"4,2 / 5", u"7 jours"};
  // Spaces, narrow no-break ones included, are left out of the comparison, so it does not depend
  // on how they are split between the drawn runs.
  const auto letters = [](QString text) { return text.remove(QChar(u' ')).remove(QChar(0x202F)); };
  for (const char* language : {"fr", "ar"}) {
    applyTheme(QString::fromLatin1(language));
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
      // Set after the theme, so that this direction is the one the host below is built with, and
      // each theme is tried in both.
      QApplication::setLayoutDirection(direction);
      for (const auto& place : places) {
        for (const char16_t* raw : texts) {
          const QString text = QString::fromUtf16(raw);
          SCOPED_TRACE(std::string(language) + (direction == Qt::RightToLeft ? ", right to left, " : ", left to right, ") +
                       place.where + ": " + text.toStdString());
          QWidget host;
          host.resize(420, 140);
          const Placed placed = place.build(host, text);
          showActive(host);
          QApplication::processEvents();
          const QRect area = placed.area();
          std::vector<DrawnText> line;
          for (const DrawnText& run : drawnTexts(host)) {
            if (area.contains(run.at.toPoint()) && !letters(run.text).isEmpty()) line.push_back(run);
          }
          // Without this, a text drawn outside its area would only show up as a mismatch of
          // letters. A failure here ends the whole test, not just this case.
          ASSERT_FALSE(line.empty());
          // The same letters in the same order on both screens.
          EXPECT_EQ(letters(readLeftToRight(line)), letters(text));
          if (!placed.leading) continue;
          // The text hugs the side where the screen starts its lines.
          const auto [left, right] = inkSpan(host.grab().toImage(), area);
          // Compares the blank on either side of the ink. In an area from 10 to 409 with ink from
          // 10 to 70, the left blank is 0 and the right one 339, so the text stands on the left.
          if (direction == Qt::RightToLeft) {
            EXPECT_LT(area.right() - right, left - area.left());
          } else {
            EXPECT_LT(left - area.left(), area.right() - right);
          }
        }
      }
    }
  }
}

TEST_F(AppStyleTest, AButtonDrawsItsIconAndLabelAsOneGroupMirroredWhole) {
  QPixmap square(16, 16);
  // Pure red has a lightness of 127, under the 200 asked of the label's pixels, so the icon is not
  // taken for text.
  square.fill(QColor(255, 0, 0));
  for (const char* language : {"fr", "ar"}) {
    SCOPED_TRACE(language);
    applyTheme(QString::fromLatin1(language));
    QPushButton button(QStringLiteral("Encaisser"));
    button.setIcon(QIcon(square));
    button.setIconSize(QSize(16, 16));
    button.resize(320, 56);
    showActive(button);
    const QImage picture = button.grab().toImage();
    const int middle = picture.height() / 2;
    int iconLeft = -1;
    int iconRight = -1;
    int textLeft = -1;
    int textRight = -1;
    for (int x = 0; x < picture.width(); ++x) {
      bool icon = false;
      bool text = false;
      // Only the 21 pixel rows round the middle are read, which keeps the button's top and bottom
      // edges out.
      for (int y = middle - 10; y <= middle + 10; ++y) {
        const QColor pixel = picture.pixelColor(x, y);
        icon = icon || (pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60);
        text = text || pixel.lightness() > 200;
      }
      // The first column found sets the left end, and each one found sets the right end, so the
      // last one stands.
      if (icon) (iconLeft < 0 ? iconLeft : iconRight) = x, iconRight = x;
      if (text && !icon) (textLeft < 0 ? textLeft : textRight) = x, textRight = x;
    }
    ASSERT_GE(iconLeft, 0);
    ASSERT_GE(textLeft, 0);
    const bool rightToLeft = QApplication::isRightToLeft();
    // The icon leads the label in the reading direction, right beside it, and the two stand in the middle.
    const int gap = rightToLeft ? iconLeft - textRight : textLeft - iconRight;
    // The gap is measured in the reading direction, so it turns negative when the icon stands on
    // the wrong side of the label.
    EXPECT_GT(gap, 0);
    EXPECT_LE(gap, 12);
    const int groupLeft = std::min(iconLeft, textLeft);
    const int groupRight = std::max(iconRight, textRight);
    // Compares the blank left of the group with the blank right of it. In a 320 px picture, a
    // group from 110 to 213 leaves 110 and 106, a difference of 4, which passes.
    EXPECT_LE(std::abs(groupLeft - (picture.width() - 1 - groupRight)), 6);
  }
}

TEST_F(AppStyleTest, APageHeadingsIconAndTitleStandTogetherOnTheReadingSide) {
  for (const char* language : {"fr", "ar"}) {
    SCOPED_TRACE(language);
    applyTheme(QString::fromLatin1(language));
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* heading = new PageHeading(QStringLiteral("history"), QStringLiteral("Tables"), &page);
    layout->addWidget(heading);
    // Takes the height left over, so the heading stays at the top of the page.
    layout->addStretch();
    page.resize(1000, 200);
    showActive(page);
    QApplication::processEvents();
    const QImage picture = page.grab().toImage();
    // The area runs over the page's whole width, not just the heading's, so the distances below
    // are counted from the page's edges.
    const auto [first, last] = inkSpan(picture, QRect(QPoint(0, heading->y()), QSize(page.width(), heading->height())));
    // The icon and the title side by side (the title is 6 letters), from the page's reading side.
    EXPECT_LE(last - first, 160);
    // With no ink at all the width check above would pass on a negative number; this one then
    // fails, as the distance is nearly the whole page.
    EXPECT_LE(QApplication::isRightToLeft() ? page.width() - 1 - last : first, 20);
  }
}

// Tabs sharing a wide bar: each tab's icon and label stand together in its middle, in both directions.
TEST_F(AppStyleTest, ATabsIconAndLabelStandTogetherInTheMiddleOfItsShareOfTheBar) {
  for (const char* language : {"fr", "ar"}) {
    SCOPED_TRACE(language);
    applyTheme(QString::fromLatin1(language));
    GroupedTabWidget tabs;
    tabs.addTab(new QWidget, AppIcon::choiceIcon(QStringLiteral("store_outlined"), 22), QStringLiteral("Boutique"));
    tabs.addTab(new QWidget, AppIcon::choiceIcon(QStringLiteral("tune"), 22), QStringLiteral("Interface"));
    tabs.resize(1000, 200);
    showActive(tabs);
    QApplication::processEvents();
    const QImage picture = tabs.grab().toImage();
    for (int index = 0; index < tabs.count(); ++index) {
      SCOPED_TRACE(index);
      // tabRect() is in the bar's coordinates, while the picture is of the whole tab widget, hence
      // the shift by the bar's position.
      const QRect tab = tabs.tabBar()->tabRect(index).translated(tabs.tabBar()->pos());
      ASSERT_GT(tab.width(), 400) << "the tabs share the bar";
      // The middle rows: the icon and the label, not the chosen tab's underline.
      const auto [first, last] = inkSpan(picture, QRect(tab.x() + 1, tab.center().y() - 6, tab.width() - 2, 12));
      // Stops at a tab without ink, whose inside-out span would pass the width check that follows.
      ASSERT_LT(first, last);
      // Allows the icon's 22 px, the label's measured width and 34 px over, far less than the
      // tab's 400 px or more: an icon and a label pushed to opposite ends would fail.
      EXPECT_LE(last - first, 22 + 4 + tabs.fontMetrics().horizontalAdvance(tabs.tabText(index)) + 30);
      EXPECT_LE(std::abs((first + last) / 2 - tab.center().x()), 12);
    }
  }
}

TEST_F(AppStyleTest, DialogButtonsReadCancelThenTheAction) {
  for (const char* language : {"fr", "ar"}) {
    SCOPED_TRACE(language);
    applyTheme(QString::fromLatin1(language));
    QDialogButtonBox box;
    // The action is added before Cancel, so the order on screen cannot simply be the order of
    // adding.
    QPushButton* confirm = box.addButton(QStringLiteral("Enregistrer"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    box.resize(500, 80);
    showActive(box);
    if (QApplication::isRightToLeft()) {
      // Cancel comes first in the reading order, so it has the larger x on a right-to-left screen.
      EXPECT_GT(cancel->x(), confirm->x());
    } else {
      EXPECT_LT(cancel->x(), confirm->x());
    }
  }
}

TEST_F(AppStyleTest, AnEmptyFieldKeepsItsCaretOnTheSideItsScreenReadsFrom) {
  for (const char* language : {"fr", "ar"}) {
    SCOPED_TRACE(language);
    applyTheme(QString::fromLatin1(language));
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    auto* search = new QLineEdit(&host);
    search->setPlaceholderText(QStringLiteral("N° de bipeur"));
    auto* centred = new QLineEdit(&host);
    centred->setAlignment(Qt::AlignCenter);
    column->addWidget(search);
    column->addWidget(centred);
    host.resize(400, 120);
    showActive(host);
    search->setFocus();
    QApplication::processEvents();
    // Asks the field again at each call, as the caret moves between the checks; the rectangle is
    // in the field's own coordinates.
    const auto caretX = [search] { return search->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(); };
    const bool rightToLeft = QApplication::isRightToLeft();
    // One check serves both directions: the caret must be in the right half on a right-to-left
    // screen and must not be there otherwise.
    EXPECT_EQ(caretX() > search->width() / 2, rightToLeft) << "an empty field";
    // Latin letters read left to right even on an Arabic screen, so clearing them shows whether
    // the caret goes back to the screen's side and does not stay on the text's.
    type(search, QStringLiteral("Karim"));
    search->clear();
    EXPECT_EQ(caretX() > search->width() / 2, rightToLeft) << "emptied again";
    // A field that places its text itself keeps its own place.
    EXPECT_EQ(centred->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  }
}

TEST_F(AppStyleTest, ANameTooLongForItsPlaceTakesTwoLinesThenEndsWithAnEllipsisAtItsOwnEnd) {
  QFont font = QApplication::font();
  font.setPixelSize(14);
  // The place is exactly as wide as the first two words in this font, so "Pizza" fits on one line
  // and the longer names must break.
  const int width = QFontMetrics(font).horizontalAdvance(QStringLiteral("Pizza margherita"));
  const struct {
    const char16_t* name;
    int lines;
  } cases[] = {{u"Pizza", 1},
               {u"Pizza margherita familiale", 2},
               {u"Pizza margherita familiale aux quatre fromages", 2},
               {u"\u0628\u064A\u062A\u0632\u0627 \u0645\u0627\u0631\u063A\u0631\u064A\u062A\u0627 \u0639\u0627\u0626\u0644\u064A\u0629 "
                u"\u0628\u0627\u0644\u062C\u0628\u0646 \u0627\u0644\u0623\u0628\u064A\u0636",
                2}};
  for (const auto& c : cases) {
    const QString name = QString::fromUtf16(c.name);
    SCOPED_TRACE(name.toStdString());
    const QStringList lines = fittedLines(name, font, width, 2);
    // Also makes sure there is at least one line before the first and last are read below.
    ASSERT_EQ(lines.size(), c.lines);
    for (const QString& line : lines) EXPECT_LE(QFontMetrics(font).horizontalAdvance(line), width);
    // Joined again with a space and without the ellipsis, the lines give back the whole name
    // unless some of it was dropped. "Pizza margherita" and "familiale" rebuild the second name,
    // so no ellipsis may end it.
    const bool cut = lines.join(u' ').remove(QChar(0x2026)).simplified() != name;
    // Holds both ways: a cut name must end with the ellipsis and a whole one must not. The end is
    // that of the string, so for the Arabic name it is the end as read, on the left.
    EXPECT_EQ(lines.constLast().endsWith(QChar(0x2026)), cut);
    // The first line must be the plain start of the name, so an ellipsis in it fails.
    EXPECT_TRUE(name.startsWith(lines.constFirst()));
  }
}

}  // namespace
}  // namespace zivora::test
