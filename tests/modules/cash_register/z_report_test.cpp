// The Z report's lines and its 32-column ticket, and the closing dialog's count of the drawer.
#include <gtest/gtest.h>

#include <QJsonObject>

#include "core/printing/receipt_data.h"
#include "core/printing/receipt_layout.h"
#include "core/printing/receipt_line_picture.h"
#include "modules/cash_register/controllers/close_count.h"
#include "modules/cash_register/controllers/z_report.h"
#include "support/ticket_parts.h"

namespace zivora::app {
namespace {

using namespace Qt::StringLiterals;

CashSummary closedSummary() {
  CashSummary s;
  s.session = CashSession{.id = "s1",
                          .number = 12,
                          .station = "Caisse 1",
                          .cashierId = "u1",
                          .openedAt = QDateTime(QDate(2026, 12, 13), QTime(8, 5)),
                          .openedBy = "Samia",
                          .openingFloat = 5000,
                          .closedAt = QDateTime(QDate(2026, 12, 13), QTime(19, 24)),
                          .closedBy = "Nadia",
                          .expectedCash = 18600,
                          .countedCash = 18550,
                          .difference = -50,
                          .keptForNext = 3000,
                          .notes = "Clôture du soir"};
  s.cashSales = 12000;
  s.cashSalesCount = 31;
  s.cardSales = 4200;
  s.creditSales = 800;
  s.refunds = 500;
  s.debtCollections = 1000;
  s.rentalCash = 2000;
  s.orderCash = 0;
  s.movements = {CashMovement{.id = "m1", .sessionId = "s1", .type = "in", .amount = 300, .reason = "Monnaie"},
                 CashMovement{.id = "m2", .sessionId = "s1", .type = "out", .amount = 1200, .reason = "Banque"}};
  return s;
}

TEST(ZReport, AClosedSessionsTicketIsGolden) {
  const QByteArray ticket = ZReport::ticket("Boulangerie Amel", ZReport::lines(closedSummary()));
  const QByteArray expected =
      "\x1B\x40"
      "Boulangerie Amel\n"
      "RAPPORT Z\n"
      "--------------------------------\n"
      "Caisse                  Caisse 1\n"
      "Session no                    12\n"
      "Ouverture dim. 13 dec. 2026 ? 08:05\n"
      "Cloture dim. 13 dec. 2026 ? 19:24\n"
      "Ouverte par                Samia\n"
      "Cloturee par               Nadia\n"
      "--------------------------------\n"
      "Fond de caisse       5 000,00 DA\n"
      "Ventes especes (31) 12 000,00 DA\n"
      "Ventes TPE           4 200,00 DA\n"
      "Ventes a credit        800,00 DA\n"
      "Remboursements        -500,00 DA\n"
      "Dettes encaissees    1 000,00 DA\n"
      "Locations (especes)  2 000,00 DA\n"
      "Entrees manuelles      300,00 DA\n"
      "Sorties manuelles   -1 200,00 DA\n"
      "--------------------------------\n"
      "Especes attendues   18 600,00 DA\n"
      "Especes comptees    18 550,00 DA\n"
      "Ecart                  -50,00 DA\n"
      "Fond laisse          3 000,00 DA\n"
      "Remarque         Cloture du soir\n"
      "\x1B\x64\x04\x1D\x56\x00"_qba;
  EXPECT_EQ(ticket, expected) << ticket.toStdString();
}

TEST(ZReport, AnOpenSessionShowsItsRunningExpectedCashAndNoCount) {
  CashSummary s = closedSummary();
  s.session.closedAt.reset();
  s.session.closedBy.reset();
  s.session.expectedCash.reset();
  s.session.countedCash.reset();
  s.session.difference.reset();
  s.session.keptForNext.reset();
  s.session.notes.reset();
  s.session.openedBy.reset();
  s.refunds = 0;
  s.orderCash = 250;
  const std::vector<ZReportLine> lines = ZReport::lines(s);
  QStringList labels;
  for (const ZReportLine& line : lines) labels << line.label;
  EXPECT_EQ(labels, (QStringList{"Caisse", "Session n°", "Ouverture", "", "Fond de caisse", "Ventes espèces (31)",
                                 "Ventes TPE", "Ventes à crédit", "Remboursements", "Dettes encaissées",
                                 "Locations (espèces)", "Commandes clients (espèces)", "Entrées manuelles",
                                 "Sorties manuelles", "", "Espèces attendues"}));
  EXPECT_EQ(lines[8].value, QStringLiteral("0,00 DA"));
  EXPECT_EQ(lines.back().value, QStringLiteral("19\u202F350,00 DA"));
  EXPECT_EQ(ZReport::title(s.session), QStringLiteral("Rapport Z · \u2068Caisse 1\u2069 · n° 12"));
}

TEST(ZReport, TicketLinesEndAtColumn32AndNeverJoinLabelAndValue) {
  const struct {
    ZReportLine line;
    QByteArray printed;
  } cases[] = {
      {{"Fond de caisse", "5\u202F000,00 DA"}, "Fond de caisse       5 000,00 DA"},
      {{"Écart", "+0,00 DA"}, "Ecart                   +0,00 DA"},
      {{"Remarque", "Un texte bien trop long pour la ligne"}, "Remarque Un texte bien trop long pour la ligne"},
      {{"Remarque", "cut\x1DV"}, "Remarque                   cut?V"},
  };
  for (const auto& c : cases) {
    const QByteArray ticket = ZReport::ticket({}, {c.line});
    const QByteArray body = ticket.mid(2 + 10 + 33, ticket.size() - 2 - 10 - 33 - 6);
    EXPECT_EQ(body, c.printed + '\n') << c.line.label.toStdString();
  }
  EXPECT_TRUE(ZReport::ticket({}, {}).startsWith("\x1B\x40RAPPORT Z\n"));
}

// A name in Arabic reaches the paper as the picture of its line, on the ticket's 32 columns; the other lines stay text.
TEST(ZReport, ALineInArabicPrintsAsItsPicture) {
  const QString line = QStringLiteral("Caisse                     \u0645\u062D\u0644 \u00E2");
  const QByteArray ticket = ZReport::ticket("Boulangerie Amel", {{"Caisse", "\u0645\u062D\u0644 \u00E2"}});
  const QByteArray picture = printing::ReceiptLinePicture::raster({.text = line}, ZReport::kTicketColumns);
  EXPECT_EQ(ticket, "\x1B\x40"
                    "Boulangerie Amel\nRAPPORT Z\n--------------------------------\n"
                    "\x1B\x61\x00"_qba +
                        picture + "\x1B\x64\x04\x1D\x56\x00"_qba);
  // 48 bytes a row: the 384 dots of 32 columns.
  EXPECT_EQ(picture.mid(4, 2), "\x30\x00"_qba);
}

// A free remark in Arabic too long for the line goes on as many picture lines as a receipt gives the same text at 32
// columns, each one receipt line high with as many letters as that receipt line; the French lines before it keep
// their bytes.
TEST(ZReport, ALongArabicRemarkWrapsOntoReceiptLines) {
  const QString remark = QStringLiteral(
      "تم عد النقود مرتين وكانت ورقة من فئة ألفي دينار ممزقة قليلا فوضعناها جانبا في الظرف الأزرق لتسليمها إلى "
      "البنك صباح الغد مع باقي المبلغ المتبقي كله");
  ASSERT_EQ(remark.size(), 146);
  CashSummary s = closedSummary();
  s.session.notes.reset();
  const QByteArray trailer = "\x1B\x64\x04\x1D\x56\x00"_qba;
  const QByteArray french = ZReport::ticket("Boulangerie Amel", ZReport::lines(s)).chopped(trailer.size());
  s.session.notes = remark;
  const QByteArray ticket = ZReport::ticket("Boulangerie Amel", ZReport::lines(s));
  ASSERT_TRUE(ticket.startsWith(french));

  const QJsonObject remarkField{{"type", "footer_text"}, {"customText", "Remarque " + remark}};
  const QList<printing::ReceiptLine> receipt =
      printing::layoutField(remarkField, printing::ReceiptData::sample({}, {}, {}), ZReport::kTicketColumns);
  ASSERT_GE(receipt.size(), 5);
  std::vector<printing::test::TicketPart> expected{{"align 0", {}}};
  for (const printing::ReceiptLine& line : receipt) {
    expected.push_back(printing::test::image(printing::ReceiptLinePicture::raster(line, ZReport::kTicketColumns)));
  }
  expected.push_back({"feed 4", {}});
  expected.push_back({"cut", {}});
  const std::vector<printing::test::TicketPart> printed = printing::test::ticketParts(ticket.sliced(french.size()));
  EXPECT_EQ(printed, expected);
  for (size_t i = 1; i + 2 < printed.size(); ++i) {
    const QByteArray& picture = printed[i].image;
    // 48 bytes a row (the 384 dots of 32 columns), 30 rows: one line of the receipt's own letters.
    EXPECT_EQ(picture.mid(4, 4), "\x30\x00\x1E\x00"_qba);
    EXPECT_GE(printing::test::rasterInk(picture).width(), receipt[qsizetype(i - 1)].text.size() * 6);
  }
}

// A remark whose one long word the 32 columns cut goes on the next picture line between two whole characters: never a
// vowel mark or an accent torn from its letter, half an emoji or half a flag. Each picture is the one of its whole row.
TEST(ZReport, ALongRemarkIsCutBetweenWholeCharacters) {
  const QString harakat = u"\u0628\u064E"_s;     // a letter and its vowel mark
  const QString accent = u"e\u0301"_s;            // a letter and its combining accent
  const QString thumb = u"\U0001F44D\U0001F3FD"_s;  // an emoji and its skin tone
  const QString flag = u"\U0001F1E9\U0001F1FF"_s;
  const QString cook = u"\U0001F469\u200D\U0001F373"_s;  // two emojis joined
  const struct {
    QString word;
    QStringList rows;  // after "Remarque"
  } cases[] = {
      // Column 32 falls between a letter and its mark, or inside an emoji or a flag: the cut comes before it.
      {u"\u0627"_s + harakat.repeated(20), {u"\u0627"_s + harakat.repeated(15), harakat.repeated(5)}},
      {u"x"_s + accent.repeated(20), {u"x"_s + accent.repeated(15), accent.repeated(5)}},
      // An emoji alone prints as "??" in the printer's own font; beside an Arabic letter the line is a picture.
      {u"\u0627x"_s + thumb.repeated(10), {u"\u0627x"_s + thumb.repeated(7), thumb.repeated(3)}},
      {u"\u0627"_s + flag.repeated(10), {u"\u0627"_s + flag.repeated(7), flag.repeated(3)}},
      {u"\u0627"_s + cook.repeated(8), {u"\u0627"_s + cook.repeated(6), cook.repeated(2)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word.toStdString());
    const QByteArray ticket = ZReport::ticket({}, {{"Remarque", c.word}});
    const QByteArray head = "\x1B\x40RAPPORT Z\n--------------------------------\n"_qba;
    ASSERT_TRUE(ticket.startsWith(head));
    std::vector<printing::test::TicketPart> expected{{"align 0", {}}};
    for (const QString& row : QStringList{"Remarque"} + c.rows) {
      expected.push_back(
          printing::test::image(printing::ReceiptLinePicture::raster({.text = row}, ZReport::kTicketColumns)));
    }
    expected.push_back({"feed 4", {}});
    expected.push_back({"cut", {}});
    EXPECT_EQ(printing::test::ticketParts(ticket.sliced(head.size())), expected);
  }
}

TEST(CloseCount, CountsByDenominationOrAsATotalAndCapsTheKeptAmount) {
  CloseCount count(10000);
  const struct {
    int index;
    const char* text;
  } pieces[] = {{0, "3"}, {2, "2"}, {4, "7"}, {8, "4"}};
  for (const auto& piece : pieces) count.setDenominationText(piece.index, piece.text);
  EXPECT_EQ(count.counted(), 7720);
  count.setMode(CloseCount::Mode::Total);
  EXPECT_EQ(count.counted(), 0);
  count.setMode(CloseCount::Mode::ByDenomination);
  EXPECT_EQ(count.counted(), 7720);

  count.setMode(CloseCount::Mode::Total);
  const struct {
    const char* total;
    const char* kept;
    double counted;
    const char16_t* gap;
    CashGap kind;
    double keptAmount;
  } cases[] = {
      {"10000,004", "", 10000.004, u"Caisse juste", CashGap::Exact, 0},
      {"9 990", "20000", 9990, u"\u2212 10,00 DA", CashGap::Shortage, 9990},
      {"10050", "3 000,5", 10050, u"+ 50,00 DA", CashGap::Excess, 3000.5},
      {"abc", "-5", 0, u"\u2212 10\u202F000,00 DA", CashGap::Shortage, 0},
  };
  for (const auto& c : cases) {
    count.setTotalText(c.total);
    count.setKeptText(c.kept);
    EXPECT_EQ(count.counted(), c.counted) << c.total;
    EXPECT_EQ(count.gapText(), QString::fromUtf16(c.gap)) << c.total;
    EXPECT_EQ(count.gapKind(), c.kind) << c.total;
    EXPECT_EQ(count.kept(), c.keptAmount) << c.total;
  }
  count.setRemark("   ");
  EXPECT_EQ(count.notes(), std::nullopt);
  count.setRemark("  billet abîmé ");
  EXPECT_EQ(count.notes(), QStringLiteral("billet abîmé"));
}

}  // namespace
}  // namespace zivora::app
