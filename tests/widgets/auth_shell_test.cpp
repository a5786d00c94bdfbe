// The frame of the first pages as the window's height changes, in French and in Arabic: the logo shown whenever the
// column has room for it, the title above the card, the card's shadow whole, and the page's bottom edge never
// through a line of text, where the page rests and wherever it is scrolled.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "support/page_theme.h"
#include "support/widget_helpers.h"
#include "widgets/auth_shell.h"

namespace zivora::test {
namespace {

class AuthShellTest : public ::testing::TestWithParam<const char*> {
 protected:
  AuthShellTest() {
    applyTheme(QString::fromLatin1(GetParam()));
    // A form of five labelled fields under a title and a subtitle of two lines, with its action at the foot.
    auto* form = new QWidget;
    auto* rows = new QVBoxLayout(form);
    rows->setContentsMargins(0, 0, 0, 0);
    for (int row = 1; row <= 5; ++row) {
      rows->addWidget(new QLabel(QStringLiteral("Champ %1").arg(row)));
      rows->addWidget(new QLineEdit);
    }
    shell = std::make_unique<AuthShell>(QStringLiteral("Connexion"),
                                        QStringLiteral("Une ligne sous le titre, assez longue pour passer à la ligne "
                                                       "dans une carte de cette largeur."),
                                        form, 380);
    shell->setFooter(new QPushButton(QStringLiteral("Se connecter")));
  }
  ~AuthShellTest() override {
    shell.reset();
    releaseScreens();
  }

  void showAt(int height) {
    shell->resize(800, height);
    shell->show();
    for (int turn = 0; turn < 8; ++turn) QApplication::processEvents();
  }

  QLabel* logo() const {
    for (QLabel* label : shell->findChildren<QLabel*>()) {
      if (!label->pixmap().isNull()) return label;
    }
    return nullptr;
  }
  QWidget* card() const { return shell->findChild<QWidget*>(QStringLiteral("authCard")); }
  QScrollArea* page() const { return shell->findChild<QScrollArea*>(); }
  QLabel* title() const { return shell->findChild<QLabel*>(QStringLiteral("authTitle")); }

  // A widget's rectangle in the page's viewport.
  QRect inViewport(const QWidget& widget, const QRect& rect) const {
    return rect.translated(widget.mapTo(page()->viewport(), QPoint()));
  }

  std::unique_ptr<AuthShell> shell;
};

TEST_P(AuthShellTest, ShowsTheLogoWheneverTheColumnHasRoomForIt) {
  ASSERT_NE(logo(), nullptr);
  int shown = 0;
  for (int height = 420; height <= 900; height += 4) {
    showAt(height);
    SCOPED_TRACE(height);
    const QScrollArea& scroll = *page();
    const QWidget& column = *card()->parentWidget();
    const bool scrolls = scroll.verticalScrollBar()->maximum() > 0;
    const bool held = shell->findChild<QWidget*>(QStringLiteral("authFooterDock"))->isVisible();
    if (logo()->isVisible()) {
      ++shown;
      EXPECT_FALSE(scrolls || held);
      continue;
    }
    // Hidden: the room the page leaves free around the column is less than the logo would take.
    const int top = scroll.widget()->layout()->contentsMargins().top();
    const int free = scrolls || held ? 0 : scroll.viewport()->height() - top - column.height();
    EXPECT_LT(free, logo()->height());
  }
  EXPECT_GT(shown, 0);
}

TEST_P(AuthShellTest, TitleStandsAboveTheCardWithTheCardsShadowWhole) {
  for (int height : {900, 720, 600, 480}) {
    showAt(height);
    SCOPED_TRACE(height);
    QScrollBar& scroll = *page()->verticalScrollBar();
    EXPECT_LE(inViewport(*title(), title()->rect()).bottom(), inViewport(*card(), card()->rect()).top());
    EXPECT_EQ(inViewport(*title(), title()->rect()).center().x(), inViewport(*card(), card()->rect()).center().x());
    // The shadow falls 12 down and blurs 30 around: its sides and its foot are drawn once the card's end is in
    // view (a card taller than the page has its top scrolled out).
    scroll.setValue(scroll.maximum());
    const QRect shadow = card()->rect().translated(0, 12).adjusted(-30, -30, 30, 30);
    EXPECT_TRUE(card()->parentWidget()->rect().contains(shadow.translated(card()->pos())));
    const QRect shown = inViewport(*card(), shadow);
    const QRect viewport = page()->viewport()->rect();
    EXPECT_TRUE(viewport.left() <= shown.left() && shown.right() <= viewport.right() &&
                shown.bottom() <= viewport.bottom());
  }
}

TEST_P(AuthShellTest, ThePagesBottomEdgeNeverRunsThroughALabel) {
  for (int height = 420; height <= 600; height += 6) {
    showAt(height);
    QScrollBar& scroll = *page()->verticalScrollBar();
    for (int value = 0;; value = std::min(value + 5, scroll.maximum())) {
      scroll.setValue(value);
      const int edge = page()->viewport()->height();
      for (const QLabel* label : page()->widget()->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        const QRect shown = inViewport(*label, label->rect());
        EXPECT_FALSE(shown.top() < edge && edge < shown.top() + shown.height())
            << label->text().toStdString() << " at " << height << " scrolled " << value;
      }
      if (value == scroll.maximum()) break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, AuthShellTest, ::testing::Values("fr", "ar"));

}  // namespace
}  // namespace zivora::test
