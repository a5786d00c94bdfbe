// The database error page with outside text of any shape and size: a few trimmed lines under the French message,
// each cut to the page's width, and the window keeps its size with both buttons in view.
#include "app/database_error_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "app/main_window.h"
#include "app/shell/elided_label.h"
#include "core/utils/clipped_text.h"
#include "support/page_theme.h"

namespace zivora::app {
namespace {

TEST(DatabaseErrorPageTest, ShowsEachLineTrimmedAndFewOfThem) {
  const QString client = QStringLiteral(
      "connection to server at \"10.0.0.9\", port 5432 failed: Connection refused\n"
      "\tIs the server running on that host and accepting TCP/IP connections?\n");
  // The tab before the second line is trimmed away, and the line break that ends the text adds no
  // empty third entry.
  EXPECT_EQ(DatabaseErrorPage::detailLines(client),
            QStringList({QStringLiteral("connection to server at \"10.0.0.9\", port 5432 failed: Connection refused"),
                         QStringLiteral("Is the server running on that host and accepting TCP/IP connections?")}));
  QString many;
  // Each pass adds a Windows line ending and a blank line, so 50 lines of text come with 100 line
  // breaks; the blank ones must not use up the few lines shown.
  for (int line = 1; line <= 50; ++line) many += QStringLiteral("line %1\r\n\r\n").arg(line);
  const QStringList shown = DatabaseErrorPage::detailLines(many);
  // The extra entry is the "…" that stands for the lines left out. The check is fatal because
  // front() and back() need a list that is not empty.
  ASSERT_EQ(shown.size(), DatabaseErrorPage::shownLines + 1);
  EXPECT_EQ(shown.front(), QStringLiteral("line 1"));
  EXPECT_EQ(shown.back(), QStringLiteral("…"));
  // A single line is cut too: a million characters come back as clippedTextLength characters plus
  // one.
  EXPECT_EQ(DatabaseErrorPage::detailLines(QString(1'000'000, QLatin1Char('h'))).front().size(),
            clippedTextLength + 1);
}

TEST(DatabaseErrorPageTest, AnyTextFitsTheDefaultWindow) {
  const struct {
    const char* name;
    QString text;
  } cases[] = {
      {"a word of 300 characters", QString(300, QLatin1Char('w'))},
      {"100 KB without a space", QString(100 * 1024, QLatin1Char('h'))},
      {"100 KB of words and lines", QStringLiteral("could not translate host name \"example\"\n\t").repeated(2400)},
  };
  // The first two texts offer no space to wrap at, which would push a plain label's minimum width
  // past the window. The third has 41 characters repeated 2400 times, 98,400 in all, spread over
  // many lines, and so tries the height.
  for (const auto& c : cases) {
    MainWindow window;
    auto* page = new DatabaseErrorPage(c.text);
    // The window owns the page from here on and deletes it at the end of the case.
    window.setCentralWidget(page);
    // Where the window has room for its full size.
    test::onRoomiestScreen(window);
    window.show();
    // The pending show and layout events must run before sizes and positions are read.
    QApplication::processEvents();
    EXPECT_EQ(window.size(), MainWindow::placement.size()) << c.name;
    // The hint is checked besides the size because a minimum wider than the placement would stop
    // the user from making the window that narrow again.
    EXPECT_LE(window.minimumSizeHint().width(), MainWindow::placement.width()) << c.name;
    for (const ElidedLabel* line : page->findChildren<ElidedLabel*>()) {
      EXPECT_LE(line->width(), page->width()) << c.name;
      EXPECT_GE(line->x(), 0) << c.name;
    }
    for (const QPushButton* button : page->findChildren<QPushButton*>()) {
      EXPECT_TRUE(button->isVisible()) << c.name;
      // A button may sit inside a nested widget, so its corner is mapped to the page's coordinates
      // before its whole rectangle is compared with the page.
      EXPECT_TRUE(page->rect().contains(QRect(button->mapTo(page, QPoint()), button->size()))) << c.name;
    }
  }
}

}  // namespace
}  // namespace zivora::app
