// The theme of each language, and the Arabic font taken from the program's resources.
#include "config/app_theme.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>
#include <QTextLayout>

#include "config/app_colors.h"
#include "config/cairo_font.h"

namespace zivora {
namespace {

// The code is compared as written: "AR" in capitals is not taken for Arabic and gets the
// left-to-right theme with no family of its own.
TEST(AppThemeTest, ArabicUsesCairoRightToLeftAndOtherCodesKeepTheDefaultFont) {
  const AppTheme arabic = AppTheme::light(QStringLiteral("ar"));
  EXPECT_EQ(arabic.fontFamily, QStringLiteral("Cairo"));
  EXPECT_EQ(arabic.layoutDirection, Qt::RightToLeft);
  for (const char* code : {"fr", "en", "AR", ""}) {
    const AppTheme other = AppTheme::light(QString::fromLatin1(code));
    // An unset family, not the name of some default one, is what leaves the desktop's font in
    // place in font().
    EXPECT_FALSE(other.fontFamily) << code;
    EXPECT_EQ(other.layoutDirection, Qt::LeftToRight) << code;
  }
}

TEST(AppThemeTest, TheApplicationFontKeepsTheDesktopSizeAndLetsWidgetsChooseTheirWeight) {
  // Some desktops name the style of their default font; kept, it would win over every weight.
  QFont desktop(QStringLiteral("DejaVu Sans"), 10);
  desktop.setStyleName(QStringLiteral("Regular"));
  const QFont arabic = AppTheme::light(QStringLiteral("ar")).font(desktop);
  EXPECT_EQ(arabic.family(), QStringLiteral("Cairo"));
  EXPECT_EQ(arabic.pointSize(), 10);
  // The weight is set on a copy, as a widget does when it starts from the application font and
  // changes one property.
  QFont semiBold = arabic;
  semiBold.setWeight(QFont::DemiBold);
  // QFontInfo reports the face that was matched, not the one requested, so a leftover "Regular"
  // style name would show up here although the weight is DemiBold.
  EXPECT_EQ(QFontInfo(semiBold).styleName(), QStringLiteral("SemiBold"));
  EXPECT_EQ(AppTheme::light(QStringLiteral("fr")).font(desktop).family(), QStringLiteral("DejaVu Sans"));
}

TEST(AppThemeTest, ThePaletteCarriesTheBrandColours) {
  const QPalette palette = AppTheme::light(QStringLiteral("fr")).palette;
  EXPECT_EQ(palette.color(QPalette::Window), AppColors::pageBackground);
  EXPECT_EQ(palette.color(QPalette::Highlight), AppColors::primary);
  EXPECT_EQ(palette.color(QPalette::Text), AppColors::text);
  EXPECT_EQ(palette.color(QPalette::Base), AppColors::surface);
  EXPECT_EQ(palette.color(QPalette::PlaceholderText), AppColors::secondaryText);
}

TEST(CairoFontTest, EveryWeightLoadsAndDrawsArabicAndLatinItself) {
  // Fatal, because without the font Qt would substitute another family and each check in the loop
  // would fail for that one reason.
  ASSERT_TRUE(CairoFont::ensureLoaded());
  EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Cairo")));
  for (const QFont::Weight weight : {QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold, QFont::ExtraBold}) {
    QFont font(QStringLiteral("Cairo"));
    font.setWeight(weight);
    // The text mixes two scripts: Qt borrows glyphs a font lacks from another family, and each
    // font used gets glyph runs of its own, so a borrowed letter appears as a run with a foreign
    // family name.
    QTextLayout layout(QStringLiteral("خطأ Erreur"), font);
    // A QTextLayout has glyph runs to give once a line has been created between beginLayout() and
    // endLayout().
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
      EXPECT_EQ(run.rawFont().familyName(), QStringLiteral("Cairo")) << weight;
      EXPECT_EQ(run.rawFont().weight(), weight);
    }
  }
}

}  // namespace
}  // namespace zivora
