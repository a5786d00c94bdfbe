#include "core/printing/thermal_ticket.h"

#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>
#include <vector>

#include "printing_test_support.h"

namespace zivora::printing {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::hex;
using test::image;
using test::ticketParts;
using test::TicketPart;

// Offsets in the sequence: model (9 bytes), module size (8), error correction (8), then the
// store command whose length bytes follow its three-byte prefix.
constexpr qsizetype kModuleSizeAt = 16;
constexpr qsizetype kLengthAt = 28;
constexpr qsizetype kDataAt = 33;

TEST(ThermalTicketTest, QrCodeSequence) {
  EXPECT_EQ(hex(ThermalTicket::qrCode("AB", 5)),
            "1D 28 6B 04 00 31 41 32 00 "
            "1D 28 6B 03 00 31 43 05 "
            "1D 28 6B 03 00 31 45 31 "
            "1D 28 6B 05 00 31 50 30 41 42 "
            "1D 28 6B 03 00 31 51 30");
}

TEST(ThermalTicketTest, StoreLengthCountsUtf8BytesPlusThree) {
  const struct {
    const char* name;
    QString text;
    const char* lengthBytes;
  } cases[] = {
      {"empty", QString(), "03 00"},
      {"20 ASCII characters", QString(20, u'x'), "17 00"},
      {"300 UTF-8 bytes, not folded", QString(150, u'é'), "2F 01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray sequence = ThermalTicket::qrCode(c.text, 5);
    EXPECT_EQ(hex(sequence.mid(kLengthAt, 2)), c.lengthBytes);
    EXPECT_EQ(sequence.mid(kDataAt, c.text.toUtf8().size()), c.text.toUtf8());
  }
}

TEST(ThermalTicketTest, ModuleSizeIsClampedToOneToSixteen) {
  const struct {
    int requested;
    char sent;
  } cases[] = {{-4, 1}, {0, 1}, {1, 1}, {8, 8}, {16, 16}, {20, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.requested);
    EXPECT_EQ(ThermalTicket::qrCode("x", c.requested).at(kModuleSizeAt), c.sent);
  }
}

TEST(ThermalTicketTest, DataBeyondTheLengthFieldIsLeftOut) {
  const QByteArray sequence = ThermalTicket::qrCode(QString(70000, u'a'), 5);
  EXPECT_EQ(hex(sequence.mid(kLengthAt, 2)), "FF FF");
  EXPECT_EQ(sequence.size(), kDataAt + 0xFFFF - 3 + 8);
  EXPECT_EQ(hex(sequence.last(8)), "1D 28 6B 03 00 31 51 30");
}

// An RGBA image 576 dots wide, every pixel the same.
QByteArray uniform(int height, uchar red, uchar green, uchar blue, uchar alpha) {
  QByteArray rgba;
  for (int i = 0; i < height * ThermalTicket::kWidthDots; ++i) {
    rgba.append(char(red)).append(char(green)).append(char(blue)).append(char(alpha));
  }
  return rgba;
}

TEST(ThermalTicketTest, RasterHeaderAndDots) {
  const struct {
    const char* name;
    int height;
    QByteArray rgba;
    std::string header;
    char dots;
  } cases[] = {
      {"white", 1, uniform(1, 255, 255, 255, 255), "1D 76 30 00 48 00 01 00", '\x00'},
      {"black", 1, uniform(1, 0, 0, 0, 255), "1D 76 30 00 48 00 01 00", '\xFF'},
      {"300 rows", 300, uniform(300, 255, 255, 255, 255), "1D 76 30 00 48 00 2C 01", '\x00'},
      // Alpha below 128 never prints, whatever the colour.
      {"transparent black", 1, uniform(1, 0, 0, 0, 127), "1D 76 30 00 48 00 01 00", '\x00'},
      // Luminance 128 stays white, 127 prints.
      {"grey 128", 1, uniform(1, 128, 128, 128, 255), "1D 76 30 00 48 00 01 00", '\x00'},
      {"grey 127", 1, uniform(1, 127, 127, 127, 255), "1D 76 30 00 48 00 01 00", '\xFF'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray raster = ThermalTicket::raster(c.rgba, c.height);
    EXPECT_EQ(hex(raster.first(8)), c.header);
    EXPECT_EQ(raster.sliced(8), QByteArray(c.height * 72, c.dots));
  }
  EXPECT_THROW(ThermalTicket::raster(uniform(1, 0, 0, 0, 255), 2), std::invalid_argument);
}

TEST(ThermalTicketTest, RasterBitsRunLeftToRightFromTheMostSignificant) {
  QByteArray rgba = uniform(2, 255, 255, 255, 255);
  const auto blacken = [&](int x, int y) { rgba.replace((y * 576 + x) * 4, 3, QByteArray(3, '\0')); };
  blacken(0, 0);
  blacken(9, 0);
  blacken(575, 1);
  const QByteArray dots = ThermalTicket::raster(rgba, 2).sliced(8);
  EXPECT_EQ(hex(dots.first(2)), "80 40");
  EXPECT_EQ(uchar(dots[72 + 71]), 0x01);
  EXPECT_EQ(dots.count('\0'), 144 - 3);
}

TEST(ThermalTicketTest, TextRasterIsOneImageOfTheTextWithTwoDotsAboveAndBelow) {
  const QByteArray small = ThermalTicket::textRaster(u"Votre avis compte !"_s, 26);
  const QByteArray large = ThermalTicket::textRaster(u"Votre avis compte !"_s, 34, true);
  for (const QByteArray& raster : {small, large}) {
    ASSERT_EQ(ticketParts(raster), std::vector{image(raster)});
    const int height = uchar(raster[6]) + 256 * uchar(raster[7]);
    const QByteArray dots = raster.sliced(8);
    EXPECT_EQ(dots.first(2 * 72), QByteArray(2 * 72, '\0'));
    EXPECT_EQ(dots.last(2 * 72), QByteArray(2 * 72, '\0'));
    EXPECT_GT(dots.size() - dots.count('\0'), 20);
    EXPECT_GT(height, 20);
  }
  EXPECT_GT(large.size(), small.size());
  // A text wider than the paper wraps into a taller image rather than being cut.
  const QByteArray wrapped = ThermalTicket::textRaster(QString(12, u'W') + u" "_s + QString(12, u'W'), 46);
  const QByteArray single = ThermalTicket::textRaster(QString(12, u'W'), 46);
  EXPECT_GT(uchar(wrapped[6]) + 256 * uchar(wrapped[7]), uchar(single[6]) + 256 * uchar(single[7]));
}

// The marks that set a text's direction order it and take no room: on a machine with a font that has tall, wide
// glyphs for them, each mark, between two words, wrapped or not, in Arabic too, gives the image it gives without it.
TEST(ThermalTicketTest, AFontWithGlyphsForDirectionMarksLeavesTheImageAsItIs) {
  const struct {
    QString before;
    QString after;
    double size;
    bool bold;
  } cases[] = {
      {u"2 x"_s, u"Burger maison"_s, 34, true},
      {u"Client :"_s, u"كريم"_s, 26, false},
      {QString(12, u'W'), QString(12, u'W'), 46, false},
  };
  QStringList texts;
  for (const auto& c : cases) {
    for (const QChar mark : test::DirectionMarksFont::marks()) texts << c.before + u" "_s + mark + c.after;
  }
  const auto images = [&] {
    std::vector<TicketPart> drawn;
    for (qsizetype i = 0; i < texts.size(); ++i) {
      const auto& c = cases[i / test::DirectionMarksFont::marks().size()];
      drawn.push_back(image(ThermalTicket::textRaster(texts[i], c.size, c.bold)));
    }
    return drawn;
  };
  const std::vector<TicketPart> withoutTheFont = images();
  const test::DirectionMarksFont marksFont;
  const std::vector<TicketPart> withTheFont = images();
  for (qsizetype i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(withTheFont[size_t(i)], withoutTheFont[size_t(i)]) << texts[i].toStdString();
  }
}

// Dots a raster command prints black.
qsizetype blackDots(const QByteArray& raster) {
  qsizetype dots = 0;
  for (const char byte : raster.sliced(8)) dots += std::popcount(uchar(byte));
  return dots;
}

// A word wider than the paper goes on to the next lines, as a receipt cuts it, rather than off the paper's edges: all
// of its letters print, as many dots as the letters drawn one by one.
TEST(ThermalTicketTest, AWordWiderThanThePaperBreaksOntoTheNextLine) {
  const struct {
    QString word;
    double size;
    bool bold;
  } cases[] = {
      {QString(40, u'W'), 46, true},
      {QString(60, u'M'), 34, true},
      {u"مطعم"_s.repeated(20), 26, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word.toStdString());
    const QByteArray word = ThermalTicket::textRaster(c.word, c.size, c.bold);
    const QByteArray line = ThermalTicket::textRaster(c.word.first(4), c.size, c.bold);
    const int lineHeight = uchar(line[6]) + 256 * uchar(line[7]) - 4;
    EXPECT_GE(uchar(word[6]) + 256 * uchar(word[7]) - 4, 2 * lineHeight);
    EXPECT_GE(double(blackDots(word)), 0.9 * double(blackDots(line)) * double(c.word.size()) / 4);
  }
}

TEST(ThermalTicketTest, ReviewTicket) {
  const QStringList texts{u"Chez Lina"_s, u" "_s, u"Scannez le QR code pour noter votre visite."_s,
                          u"Chez Lina"_s};
  const QString address = u"https://zivora.app/review/1f2e"_s;
  const std::vector<TicketPart> expected{
      {"init", {}},
      image(ThermalTicket::textRaster(texts[0], 34, true)),
      {"lf", {}},
      image(ThermalTicket::textRaster(texts[2], 26)),
      // A later text equal to the first prints like it.
      image(ThermalTicket::textRaster(texts[3], 34, true)),
      {"align 1", {}},
      {"qr", {}},
      {"lf", {}},
      image(ThermalTicket::textRaster(u"zivora.app"_s, 22)),
      {"feed 4", {}},
      {"cut", {}},
  };
  const QByteArray ticket = ThermalTicket::build(texts, address);
  EXPECT_EQ(ticketParts(ticket), expected);
  EXPECT_TRUE(ticket.contains(ThermalTicket::qrCode(address, 8)));
}

}  // namespace
}  // namespace zivora::printing
