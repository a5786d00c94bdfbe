#include "core/printing/receipt_line_picture.h"

#include <gtest/gtest.h>

#include "core/printing/esc_pos_builder.h"
#include "core/printing/grid_text.h"
#include "core/printing/thermal_ticket.h"
#include "printing_test_support.h"

namespace zivora::printing {
namespace {

using namespace Qt::Literals::StringLiterals;
using Phrase = ReceiptLinePicture::Phrase;
using test::fieldMap;
using test::hex;
using test::rasterInk;

TEST(ReceiptLinePictureTest, OnlyTextThatFoldingCannotPrintGoesAsAPicture) {
  const struct {
    ReceiptLine line;
    bool picture;
  } cases[] = {
      {{.text = u"Espèces"_s}, false},
      {{.text = u"Thé à la menthe · 2 € – œuf"_s}, false},
      // A control character is masked, not drawn.
      {{.text = u"A"_s + QChar(0x1B) + u"p"_s}, false},
      // Signs without a plain form still print as "?", as they always have.
      {{.text = u"dim. 13 déc. 2026 · 08:05 ☕"_s}, false},
      {{.text = u"Client : كريم"_s}, true},
      {{.text = u"Борщ"_s}, true},
      {{.text = u"شاي"_s, .isBarcode = true}, false},
      {{.text = u"https://zivora.app/شاي"_s, .isQr = true}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReceiptLinePicture::needed(c.line), c.picture) << c.line.text.toStdString();
  }
}

TEST(ReceiptLinePictureTest, PhrasesAreWordsBetweenCellGapsEachReadInItsOwnDirection) {
  const struct {
    QString text;
    std::vector<Phrase> phrases;
  } cases[] = {
      {u"Client : كريم سعيد"_s, {{0, 18, true, false}}},
      {u"12 شارع الحرية"_s, {{0, 14, true, true}}},
      {u"شاي بالنعناع          2   90 DA  180 DA"_s,
       {{0, 12, true, true}, {22, 1, false, false}, {26, 5, false, false}, {33, 6, false, false}}},
      {u"  Merci "_s, {{2, 5, false, false}}},
      {u""_s, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReceiptLinePicture::phrases(c.text), c.phrases) << c.text.toStdString();
  }
}

// The picture stands on the paper's grid as the text would: on the cells of its characters, placed as the line is
// aligned, twice as high (and wide) at the larger sizes.
TEST(ReceiptLinePictureTest, ThePictureTakesTheCellsOfItsTextAtItsSize) {
  const QString tea = u"شاي بالنعناع"_s;  // 12 characters: 144 dots of normal cells
  const struct {
    const char* align;
    int size;
    int charsPerLine;
    QSize picture;
    int from;
    int to;
  } cases[] = {
      {"left", 0, 48, {576, 30}, 0, 144},
      {"right", 0, 48, {576, 30}, 432, 576},
      {"center", 0, 32, {384, 30}, 120, 264},
      {"left", 1, 48, {576, 60}, 0, 144},
      {"center", 2, 48, {576, 60}, 144, 432},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.align) + " size " + std::to_string(c.size));
    const ReceiptLine line{.text = tea, .align = QString::fromLatin1(c.align), .size = c.size};
    const QImage picture = ReceiptLinePicture::draw(line, c.charsPerLine);
    EXPECT_EQ(picture.size(), c.picture);
    const QRect ink = rasterInk(ReceiptLinePicture::raster(line, c.charsPerLine));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), c.from);
    EXPECT_LE(ink.right(), c.to);
    // Filled out to a good part of its cells, not a speck.
    EXPECT_GE(ink.width(), (c.to - c.from) / 3);
  }
}

// A sign beyond the first plane in a cell of the grid (an emoji, a flag) is drawn whole across the two or more cells its
// UTF-16 units take, never as two halves that each print "\uFFFD"; the line takes the cells it took.
TEST(ReceiptLinePictureTest, ASignOnTheGridIsDrawnWholeAcrossItsCells) {
  const QString signs[] = {u"\U0001F44D"_s, u"\U0001F44D\U0001F3FD"_s, u"\U0001F1E9\U0001F1FF"_s};
  for (const QString& sign : signs) {
    SCOPED_TRACE(sign.toStdString());
    // Beside a name in Arabic the line is a picture; the sign, two cells away, stands on the grid.
    const ReceiptLine line{.text = u"\u0643\u0631\u064A\u0645  "_s + sign};
    ReceiptLine halves = line;
    halves.text = u"\u0643\u0631\u064A\u0645  "_s + QString(sign.size(), QChar(0xFFFD));
    ASSERT_EQ(ReceiptLinePicture::phrases(line.text).back(), (Phrase{6, sign.size(), false, false}));
    const QImage drawn = ReceiptLinePicture::draw(line, 32);
    EXPECT_EQ(drawn.size(), ReceiptLinePicture::draw(halves, 32).size());
    EXPECT_NE(drawn, ReceiptLinePicture::draw(halves, 32));
  }
}

// A line longer than its grid goes on as many printed lines as a receipt field of its text, each one a receipt line
// of its size with its letters on full cells, never narrowed onto one; the preview shows those rows one under the
// other.
TEST(ReceiptLinePictureTest, ALineLongerThanItsGridPrintsOnAsManyLinesAsItsTextWraps) {
  const QString remark =
      u"تم عد النقود مرتين وكانت ورقة من فئة ألفي دينار ممزقة قليلا فوضعناها جانبا في الظرف الأزرق لتسليمها إلى "
      u"البنك صباح الغد مع باقي المبلغ المتبقي كله"_s;
  const struct {
    QString text;
    int size;
    int charsPerLine;
    int characters;  // on one printed line
    int rowBytes;
    int height;
  } cases[] = {
      {u"Remarque "_s + remark, 0, 32, 32, 48, 30},
      {remark, 0, 48, 48, 72, 30},
      {remark, 1, 48, 48, 72, 60},
      {remark, 2, 48, 24, 72, 60},
      // A line feed starts a line of its own, as in a receipt field.
      {u"كريم\nسعيد"_s, 0, 32, 32, 48, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.size) + " on " + std::to_string(c.charsPerLine));
    const ReceiptLine line{.text = c.text, .size = c.size};
    const QStringList rows = wrap(c.text, c.characters);
    ASSERT_GT(rows.size(), 1);
    std::vector<test::TicketPart> expected;
    for (const QString& row : rows) {
      ReceiptLine alone = line;
      alone.text = row;
      expected.push_back(test::image(ReceiptLinePicture::raster(alone, c.charsPerLine)));
    }
    const std::vector<test::TicketPart> printed = test::ticketParts(ReceiptLinePicture::raster(line, c.charsPerLine));
    ASSERT_EQ(printed, expected);
    for (qsizetype i = 0; i < rows.size(); ++i) {
      const QByteArray& picture = printed[size_t(i)].image;
      EXPECT_EQ(uchar(picture[4]) + 256 * uchar(picture[5]), c.rowBytes);
      EXPECT_EQ(uchar(picture[6]) + 256 * uchar(picture[7]), c.height);
      // Letters about as wide as the printer's own: at least half a cell each.
      const int cell = ReceiptLinePicture::kCellDots * (c.size == 2 ? 2 : 1);
      EXPECT_GE(rasterInk(picture).width(), rows[i].size() * cell / 2) << rows[i].toStdString();
    }
    EXPECT_EQ(ReceiptLinePicture::draw(line, c.charsPerLine).size(),
              QSize(c.rowBytes * 8, c.height * int(rows.size())));
  }
}

// Arabic reads from the right: in "سعيد 1234567890" the number comes last, so it stands at the left; in
// "1234567890 سعيد" it comes first and stands at the right. The ten digits weigh more ink than the name.
TEST(ReceiptLinePictureTest, ArabicPhrasesAreOrderedRightToLeft) {
  const struct {
    QString text;
    bool digitsAtLeft;
  } cases[] = {{u"سعيد 1234567890"_s, true}, {u"1234567890 سعيد"_s, false}};
  for (const auto& c : cases) {
    const QImage picture = ReceiptLinePicture::draw({.text = c.text}, 48);
    double weight = 0;
    double moment = 0;
    int first = picture.width();
    int last = -1;
    for (int x = 0; x < picture.width(); ++x) {
      for (int y = 0; y < picture.height(); ++y) {
        const double dark = 1 - qGray(picture.pixel(x, y)) / 255.0;
        if (dark < 0.5) continue;
        weight += dark;
        moment += dark * x;
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
    ASSERT_GT(weight, 0) << c.text.toStdString();
    EXPECT_EQ(moment / weight < (first + last) / 2.0, c.digitsAtLeft) << c.text.toStdString();
  }
}

// A line drawn as a picture keeps its picture on a machine with a font that has tall, wide glyphs for the marks that
// set a text's direction: the marks order the phrase and take no room.
TEST(ReceiptLinePictureTest, AFontWithGlyphsForDirectionMarksLeavesThePictureAsItIs) {
  const QString marks = test::DirectionMarksFont::marks();
  const ReceiptLine lines[] = {
      {.text = u"Client : "_s + marks + u"كريم"_s},
      {.text = u"\u2067سعيد 12\u2069  \u2066Total\u2069"_s, .align = u"right"_s, .bold = true},
      {.text = u"\u200Fشاي\u200F x2"_s, .align = u"center"_s, .size = 1},
  };
  for (const ReceiptLine& line : lines) {
    SCOPED_TRACE(line.text.toStdString());
    const QImage withoutTheFont = ReceiptLinePicture::draw(line, 48);
    const test::DirectionMarksFont marksFont;
    EXPECT_EQ(ReceiptLinePicture::draw(line, 48), withoutTheFont);
  }
}

// In a stream, a line that needs its picture is sent flush left as a raster; the lines around it keep their bytes.
TEST(ReceiptLinePictureTest, ReceiptsAndPlainTicketsSendPicturesOnlyForTheLinesThatNeedThem) {
  ReceiptData data = ReceiptData::sample(u"مطعم الأصالة"_s, {}, {});
  data.storeQrUrl.reset();
  const QByteArray receipt = EscPosBuilder::buildReceipt(
      48, data,
      {fieldMap(R"({"type": "store_name", "align": "center", "fontSize": 18, "bold": true})"),
       fieldMap(R"({"type": "payment_method", "align": "right"})")});
  const ReceiptLine name{.text = u"مطعم الأصالة"_s, .align = u"center"_s, .bold = true, .size = 2};
  EXPECT_EQ(hex(receipt), "1B 40 1B 61 00 " + hex(ReceiptLinePicture::raster(name, 48)) +
                              " 1B 61 02 1B 45 00 1B 2D 00 1D 21 00 45 73 70 65 63 65 73 0A "
                              "1D 21 00 1B 45 00 1B 2D 00 1B 64 03 1D 56 00");

  const QByteArray ticket = EscPosBuilder::buildPlainText({u"Caisse"_s, u"Ouverte par          نادية"_s}, 32);
  EXPECT_EQ(hex(ticket), "1B 40 43 61 69 73 73 65 0A 1B 61 00 " +
                             hex(ReceiptLinePicture::raster({.text = u"Ouverte par          نادية"_s}, 32)) +
                             " 1B 64 04 1D 56 00");
}

}  // namespace
}  // namespace zivora::printing
