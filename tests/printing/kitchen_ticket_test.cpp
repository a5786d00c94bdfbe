#include "core/printing/kitchen_ticket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/printing/thermal_ticket.h"
#include "printing_test_support.h"

namespace zivora::printing {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::image;
using test::ticketParts;
using test::TicketPart;

// A text drawn as the ticket draws it.
TicketPart text(const QString& line, double size, bool bold = false) {
  return image(ThermalTicket::textRaster(line, size, bold));
}

TEST(KitchenTicketTest, OneTicketPerStationInItsOrderAndSizes) {
  const QList<KitchenLine> burgers{{u"Burger maison"_s, 2, u"sans oignon\nsauce à part"_s},
                                   {u"Frites"_s, 1, std::nullopt}};
  const QList<KitchenLine> drinks{{u"Citronnade"_s, 3, u""_s}};
  const struct {
    const char* station;
    const char* header;
    const char* mode;
    QList<KitchenLine> lines;
    std::vector<TicketPart> body;
  } cases[] = {
      {"Cuisine", "BIPEUR 12", "À emporter", burgers,
       {text(u"2 x Burger maison"_s, 34, true), text(u"   sans oignon"_s, 26),
        text(u"   sauce à part"_s, 26), text(u"1 x Frites"_s, 34, true)}},
      // An empty note adds nothing.
      {"bar", "A EMPORTER #42", "À emporter", drinks, {text(u"3 x Citronnade"_s, 34, true)}},
      {"Grill", "TERRASSE 3", "Sur place", burgers,
       {text(u"2 x Burger maison"_s, 34, true), text(u"   sans oignon"_s, 26),
        text(u"   sauce à part"_s, 26), text(u"1 x Frites"_s, 34, true)}},
      // A station with nothing to prepare still prints its heading, then feeds and cuts.
      {"Desserts", "SUR PLACE #7", "Sur place", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.station);
    const QString station = QString::fromUtf8(c.station);
    std::vector<TicketPart> expected{
        {"init", {}},
        {"align 1", {}},
        // The station in capitals, the header as given.
        text(station.toUpper(), 24, true),
        text(QString::fromUtf8(c.header), 46, true),
        text(QString::fromUtf8(c.mode) + u" · 09:05"_s, 24),
        text(QString(32, u'-'), 22),
        {"align 0", {}},
    };
    expected.insert(expected.end(), c.body.begin(), c.body.end());
    expected.push_back({"feed 4", {}});
    expected.push_back({"cut", {}});
    EXPECT_EQ(ticketParts(KitchenTicket::build(QString::fromUtf8(c.header), c.lines, station,
                                               QString::fromUtf8(c.mode), QTime(9, 5))),
              expected);
  }
}

// Names are set between direction isolates; a machine with a font that has glyphs for them prints the same ticket.
TEST(KitchenTicketTest, AFontWithGlyphsForTheIsolatesLeavesTheTicketAsItIs) {
  const QList<KitchenLine> lines{{u"Burger maison"_s, 2, u"sans oignon"_s}, {u"شاي بالنعناع"_s, 1, std::nullopt}};
  const auto ticket = [&] {
    return KitchenTicket::build(u"TABLE 4"_s, lines, u"Cuisine"_s, u"Sur place"_s, QTime(9, 5));
  };
  const std::vector<TicketPart> withoutTheFont = ticketParts(ticket());
  const test::DirectionMarksFont marksFont;
  const std::vector<TicketPart> parts = ticketParts(ticket());
  EXPECT_EQ(parts, withoutTheFont);
  ASSERT_EQ(parts.size(), 12u);
  EXPECT_EQ(parts[7], text(u"2 x Burger maison"_s, 34, true));
}

TEST(KitchenTicketTest, AHugeNameOrNoteIsCutToWhatOneImageCanCarry) {
  const QString huge = QString(48 * 1024, u'W');
  const QString words = QStringLiteral("sauce à part ").repeated(4000);
  const QList<KitchenLine> lines{{huge, 1, words}, {u"Frites"_s, 2, std::nullopt}};
  const QByteArray ticket = KitchenTicket::build(u"TABLE 4"_s, lines, u"Cuisine"_s, u"Sur place"_s, QTime(9, 5));
  // Read command by command: an image whose height wrapped would send its dots as commands.
  const std::vector<TicketPart> parts = ticketParts(ticket);
  ASSERT_EQ(parts.size(), 12u);
  EXPECT_EQ(parts[7].command, "image");
  EXPECT_EQ(parts[9], text(u"2 x Frites"_s, 34, true));
  EXPECT_EQ(parts.back().command, "cut");
  for (const TicketPart& part : parts) {
    if (part.image.isEmpty()) continue;
    const int height = uchar(part.image[6]) + 256 * uchar(part.image[7]);
    EXPECT_EQ(part.image.size(), 8 + qsizetype(height) * ThermalTicket::kRowBytes);
    EXPECT_LE(height, ThermalTicket::kMaxImageRows);
  }
  // The name, one word wider than the paper, and the note, many words, both wrap onto most of an image's rows.
  const auto heightOf = [](const TicketPart& part) { return uchar(part.image[6]) + 256 * uchar(part.image[7]); };
  EXPECT_GT(std::min(heightOf(parts[7]), heightOf(parts[8])), ThermalTicket::kMaxImageRows * 3 / 4);
  EXPECT_LT(ticket.size(), 400 * 1024);
}

// A note so long that the ticket keeps only the characters one image may lay out is cut before the character that
// straddles that bound: never a letter without its vowel mark or accent, an emoji without its skin tone or the emoji
// joined to it, or half a flag. The invisible joiners before it make the bound fall where each case needs, and let
// the kept text fit on the image whole.
TEST(KitchenTicketTest, AHugeNoteIsCutBetweenWholeCharacters) {
  const struct {
    const char* what;
    QString straddling;
    qsizetype before;  // of its UTF-16 units, those before the bound
  } cases[] = {
      {"a letter and its vowel mark", u"\u0628\u064E"_s, 1},
      {"a letter and its accent", u"e\u0301"_s, 1},
      {"an emoji and its skin tone", u"\U0001F44D\U0001F3FD"_s, 2},
      {"two emojis joined", u"\U0001F469\u200D\U0001F373"_s, 3},
      {"a flag", u"\U0001F1E9\U0001F1FF"_s, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // "   " and "a" come first on the note's line.
    const QString kept = u"a"_s + QString(ThermalTicket::kMaxImageCharacters - 4 - c.before, QChar(0x200C));
    const QList<KitchenLine> lines{{u"Frites"_s, 1, kept + c.straddling + u"!"_s}};
    const std::vector<TicketPart> parts =
        ticketParts(KitchenTicket::build(u"TABLE 4"_s, lines, u"Cuisine"_s, u"Sur place"_s, QTime(9, 5)));
    ASSERT_EQ(parts.size(), 11u);
    EXPECT_EQ(parts[8], text(u"   "_s + kept + u"…"_s, 26));
  }
}

}  // namespace
}  // namespace zivora::printing
