#include "core/printing/printed_font.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTime>
#include <fontconfig/fontconfig.h>
#include <functional>
#include <stdexcept>
#include <vector>

#include "core/database/schema/tables/label_templates_table.h"
#include "core/database/schema/tables/products_table.h"
#include "core/printing/esc_pos_builder.h"
#include "core/printing/kitchen_ticket.h"
#include "core/printing/label_printer.h"
#include "core/printing/receipt_line_picture.h"
#include "core/printing/receipt_printer.h"
#include "core/printing/thermal_ticket.h"
#include "printing_test_support.h"

namespace zivora::printing {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(PrintedFontTest, TheFacesAreTheProgramsOwn) {
  const struct {
    const char* what;
    QFont font;
    QString family;
    bool bold;
    bool fixedPitch;
  } cases[] = {
      {"sans", PrintedFont::sans(24), PrintedFont::sansFamily, false, false},
      {"sans bold", PrintedFont::sans(24, true), PrintedFont::sansFamily, true, false},
      {"mono", PrintedFont::mono(24), PrintedFont::monoFamily, false, true},
      {"mono bold", PrintedFont::mono(24, true), PrintedFont::monoFamily, true, true},
  };
  ASSERT_TRUE(PrintedFont::ensureLoaded());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QFontInfo drawn(c.font);
    EXPECT_EQ(drawn.family(), c.family);
    EXPECT_EQ(drawn.bold(), c.bold);
    EXPECT_EQ(drawn.fixedPitch(), c.fixedPitch);
    EXPECT_EQ(drawn.pixelSize(), 24);
  }
}

// The default label: 50 × 30 mm, 2 mm margins, size 10, name, price and barcode.
LabelTemplate defaultLabel() {
  LabelTemplate label{};
  label.id = u"d"_s;
  label.name = u"Standard"_s;
  label.widthMm = 50;
  label.heightMm = 30;
  label.fontSize = 10;
  label.showName = label.showPrice = label.showBarcode = true;
  label.margin = 2;
  return label;
}

// The label's page as drawn at the label printer's resolution: its PDF carries the time it was made.
QByteArray defaultLabelPage() {
  Product tea{};
  tea.id = u"p1"_s;
  tea.name = u"Thé à la menthe (250 g)"_s;
  tea.sku = u"ZV-2024-0042"_s;
  tea.price = 1500;
  try {
    const PrintDocument label = LabelPrinter::document(tea, defaultLabel());
    const double scale = LabelPrinter::kPrinterDotsPerInch / 72;
    QImage page((label.pageSize * scale).toSize(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.scale(scale, scale);
    label.paintPage(painter);
    painter.end();
    return QByteArray(reinterpret_cast<const char*>(page.constBits()), page.sizeInBytes());
  } catch (const std::runtime_error& refusal) {
    ADD_FAILURE() << "the default label is refused: " << refusal.what();
    return {};
  }
}

QByteArray receiptLinePictures() {
  const ReceiptLine lines[] = {
      {.text = u"مطعم الأصالة"_s, .align = u"center"_s, .bold = true, .size = 2},
      {.text = u"Thé (menthe) x2  شاي بالنعناع"_s, .underline = true},
      {.text = u"\u2067سعيد 12\u2069  \u2066Total\u2069"_s, .align = u"right"_s, .size = 1},
  };
  QByteArray out;
  for (const ReceiptLine& line : lines) out.append(ReceiptLinePicture::raster(line, 48));
  return out;
}

// What the program prints with text drawn by itself, each as the bytes sent to the printer or the page drawn.
const struct {
  const char* what;
  std::function<QByteArray()> print;
} kPrinted[] = {
    {"a kitchen ticket",
     [] {
       const QList<KitchenLine> lines{{u"Burger maison"_s, 2, u"sans oignon\nsauce (à part)"_s},
                                      {u"شاي بالنعناع"_s, 1, std::nullopt}};
       return KitchenTicket::build(u"TABLE 4"_s, lines, u"Cuisine"_s, u"Sur place"_s, QTime(9, 5));
     }},
    {"a text raster", [] { return ThermalTicket::textRaster(u"Total : 1500 DA (espèces)"_s, 26); }},
    {"a review ticket",
     [] {
       return ThermalTicket::build({u"Chez Lina"_s, u"Votre avis compte !"_s, u"قيّموا زيارتكم!"_s},
                                   u"https://zivora.app/review/1f2e"_s);
     }},
    {"receipt line pictures", receiptLinePictures},
    {"a receipt with an Arabic shop name",
     [] {
       ReceiptData data = ReceiptData::sample(u"مطعم الأصالة"_s, {}, {});
       data.storeQrUrl.reset();
       return EscPosBuilder::buildReceipt(48, data, ReceiptPrinter::defaultReceiptFields());
     }},
    {"the default label", defaultLabelPage},
};

// Qt reads the machine's fonts and their settings again from fontconfig once its own list of fonts has changed.
void reloadFonts() {
  QFontDatabase::removeApplicationFont(
      QFontDatabase::addApplicationFont(QStringLiteral(ZIVORA_TEST_FONTS "/direction_marks.ttf")));
}

// The machine's font settings with `rules` (fontconfig's XML) applied after its own, as a user's or a distribution's
// configuration applies them.
void useFontSettings(const char* rules) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rules), FcTrue)) {
    FcConfigDestroy(config);
    throw std::runtime_error("the font settings do not parse");
  }
  FcConfigSetCurrent(config);
  FcConfigDestroy(config);
  reloadFonts();
}

// The application's font, its direction, the default locale and the machine's font settings as they were, put back
// when it ends.
class MachineState {
 public:
  MachineState() { FcConfigReference(fontSettings_); }
  ~MachineState() {
    QGuiApplication::setFont(font_);
    QGuiApplication::setLayoutDirection(direction_);
    QLocale::setDefault(locale_);
    if (FcConfigGetCurrent() != fontSettings_) {
      FcConfigSetCurrent(fontSettings_);
      reloadFonts();
    }
    FcConfigDestroy(fontSettings_);
  }
  MachineState(const MachineState&) = delete;
  MachineState& operator=(const MachineState&) = delete;

 private:
  QFont font_ = QGuiApplication::font();
  Qt::LayoutDirection direction_ = QGuiApplication::layoutDirection();
  QLocale locale_;
  FcConfig* fontSettings_ = FcConfigGetCurrent();
};

// The same tickets, pictures and label, to the byte, whatever font the application shows its screens in, whatever
// language they read in and however the machine renders its fonts; the default label prints everywhere. The fonts are
// the tests' own, so that the check means the same on a machine with or without Noto.
TEST(PrintedFontTest, NoApplicationFontLanguageOrFontSettingChangesAPrintedByte) {
  const int marksId = QFontDatabase::addApplicationFont(QStringLiteral(ZIVORA_TEST_FONTS "/direction_marks.ttf"));
  ASSERT_GE(marksId, 0);
  const QString tallFamily = QFontDatabase::applicationFontFamilies(marksId).value(0);
  const struct {
    const char* what;
    std::function<void()> set;
  } machines[] = {
      // Every line of a font whose ascent and descent are nearly three times its size.
      {"an application font with tall lines",
       [&] {
         QFont font(tallFamily);
         font.setPointSize(16);
         QGuiApplication::setFont(font);
       }},
      {"an application font with its own style, spacing and rendering",
       [] {
         QFont font = QGuiApplication::font();
         font.setWeight(QFont::Light);
         font.setItalic(true);
         font.setUnderline(true);
         font.setStretch(QFont::Expanded);
         font.setLetterSpacing(QFont::PercentageSpacing, 120);
         font.setWordSpacing(6);
         font.setCapitalization(QFont::AllUppercase);
         font.setKerning(false);
         font.setHintingPreference(QFont::PreferFullHinting);
         font.setStyleStrategy(QFont::PreferAntialias);
         QGuiApplication::setFont(font);
       }},
      {"an Arabic screen",
       [] {
         QGuiApplication::setLayoutDirection(Qt::RightToLeft);
         QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Algeria));
       }},
      {"font settings for full hinting by the autohinter, no antialiasing and a subpixel order",
       [] {
         useFontSettings(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="font">
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintfull</const></edit>
    <edit name="autohint" mode="assign"><bool>true</bool></edit>
    <edit name="antialias" mode="assign"><bool>false</bool></edit>
    <edit name="rgba" mode="assign"><const>rgb</const></edit>
  </match>
</fontconfig>)");
       }},
  };
  std::vector<QByteArray> before;
  for (const auto& printed : kPrinted) before.push_back(printed.print());
  for (const auto& machine : machines) {
    SCOPED_TRACE(machine.what);
    const MachineState state;
    machine.set();
    for (size_t i = 0; i < std::size(kPrinted); ++i) {
      EXPECT_TRUE(kPrinted[i].print() == before[i]) << kPrinted[i].what << " differs";
    }
  }
  QFontDatabase::removeApplicationFont(marksId);
}

}  // namespace
}  // namespace zivora::printing
