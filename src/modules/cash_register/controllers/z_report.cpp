/*
 * Turns a cash summary into labelled lines, then those lines into the bytes of a printed ticket.
 * The two steps meet only in the list of lines: lines() chooses the figures, their order and their
 * signs, and ticket() lays out whatever list it is given without looking at the session. A line
 * with neither label nor value passes from one to the other as a separator.
 */
#include "modules/cash_register/controllers/z_report.h"

#include <QStringList>
#include <algorithm>

#include "core/printing/ascii_fold.h"
#include "core/printing/esc_pos_builder.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"

namespace zivora::app {

namespace {

// Refunds and cash taken out are held as positive amounts, so the sign is added for display; at 0
// there is none, which avoids a "minus zero".
QString minusWhenAbove0(double amount) { return amount > 0 ? QStringLiteral("-") : QString(); }

}  // namespace

QString ZReport::title(const CashSession& session) {
  return QStringLiteral("Rapport Z \u00B7 %1 \u00B7 n\u00B0 %2").arg(isolated(session.station)).arg(session.number);
}

std::vector<ZReportLine> ZReport::lines(const CashSummary& s) {
  const CashSession& c = s.session;
  std::vector<ZReportLine> out;
  const auto add = [&](const QString& label, const QString& value) { out.push_back({label, value}); };
  add(QStringLiteral("Caisse"), c.station);
  add(QStringLiteral("Session n\u00B0"), QString::number(c.number));
  add(QStringLiteral("Ouverture"), formatDayTime(c.openedAt));
  // Details the session does not have drop their whole line, so an open session shows no closing
  // time, closer or count.
  if (c.closedAt) add(QStringLiteral("Clôture"), formatDayTime(*c.closedAt));
  if (c.openedBy) add(QStringLiteral("Ouverte par"), *c.openedBy);
  if (c.closedBy) add(QStringLiteral("Clôturée par"), *c.closedBy);
  add({}, {});
  add(QStringLiteral("Fond de caisse"), formatDinars(c.openingFloat));
  add(QStringLiteral("Ventes espèces (%1)").arg(s.cashSalesCount), formatDinars(s.cashSales));
  add(QStringLiteral("Ventes TPE"), formatDinars(s.cardSales));
  add(QStringLiteral("Ventes à crédit"), formatDinars(s.creditSales));
  add(QStringLiteral("Remboursements"), minusWhenAbove0(s.refunds) + formatDinars(s.refunds));
  add(QStringLiteral("Dettes encaissées"), formatDinars(s.debtCollections));
  add(QStringLiteral("Locations (espèces)"), formatDinars(s.rentalCash));
  if (s.orderCash > 0) add(QStringLiteral("Commandes clients (espèces)"), formatDinars(s.orderCash));
  add(QStringLiteral("Entrées manuelles"), formatDinars(s.cashIn()));
  const double cashOut = s.cashOut();
  add(QStringLiteral("Sorties manuelles"), minusWhenAbove0(cashOut) + formatDinars(cashOut));
  add({}, {});
  // The stored amount comes first so that a closed session's report agrees with the gap stored
  // beside it, even if its summary is read again later.
  add(QStringLiteral("Espèces attendues"), formatDinars(c.expectedCash.value_or(s.expected())));
  if (c.countedCash) add(QStringLiteral("Espèces comptées"), formatDinars(*c.countedCash));
  if (c.difference) {
    // The sign follows the amount as written, so that -0.004 does not read "+0,00" on one side
    // and "-0,00" on the other.
    const QString money = formatDinars(*c.difference);
    add(gapLabel(), (money.startsWith(u'-') ? QString() : QStringLiteral("+")) + money);
  }
  if (c.keptForNext) add(QStringLiteral("Fond laissé"), formatDinars(*c.keptForNext));
  if (c.notes) add(QStringLiteral("Remarque"), *c.notes);
  return out;
}

QByteArray ZReport::ticket(const QString& storeName, const std::vector<ZReportLine>& lines) {
  const QString rule(kTicketColumns, u'-');
  QStringList text;
  if (!storeName.isEmpty()) text << storeName;
  text << QStringLiteral("RAPPORT Z") << rule;
  for (const ZReportLine& line : lines) {
    if (line.isSeparator()) {
      text << rule;
      continue;
    }
    // Measured as printed: a letter folded to two (œ → oe) takes two columns on paper.
    const qsizetype width = printing::AsciiFold::encode(line.label).size() + printing::AsciiFold::encode(line.value).size();
    // "Caisse" and "Caisse 1" take 6 + 8 = 14 columns, leaving 18 spaces. At 40 columns the
    // difference is -8 and the clamp gives 1, so the line runs past 32 and is left to the builder.
    const qsizetype spaces = std::clamp<qsizetype>(kTicketColumns - width, 1, kTicketColumns);
    // The original letters are joined, not the folded ones, which served only for measuring; the
    // builder does the folding for print.
    text << line.label + QString(spaces, u' ') + line.value;
  }
  return printing::EscPosBuilder::buildPlainText(text, kTicketColumns);
}

}  // namespace zivora::app
