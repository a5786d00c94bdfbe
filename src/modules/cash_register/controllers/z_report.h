// The end-of-session report of a cash session: its labelled lines, shown by the dialog and printed as a 32-column ticket.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "modules/cash_register/repositories/cash_summary.h"

namespace zivora::app {

// A label and its value; both empty for a separator.
struct ZReportLine {
  QString label;
  QString value;

  bool isSeparator() const { return label.isEmpty() && value.isEmpty(); }
  bool operator==(const ZReportLine&) const = default;
};

class ZReport {
 public:
  static constexpr int kTicketColumns = 32;

  // "Rapport Z · " station " · n° " number.
  static QString title(const CashSession& session);
  // The label of the gap's line, which the dialog colours.
  static QString gapLabel() { return QStringLiteral("Écart"); }
  // The session, the figures that make the expected cash, then the count. The expected cash is
  // the one stored at the closing, or the summary's while the session is open.
  static std::vector<ZReportLine> lines(const CashSummary& summary);
  // The ticket: the store's name when there is one, "RAPPORT Z", a rule, then each line with its
  // value ending at column 32 (one space at least between label and value) and each separator as
  // a rule; folded to printable ASCII (a line with letters that folding cannot print, such as an Arabic
  // name or remark, as the pictures of its rows, wrapped at 32 columns as a receipt wraps its text),
  // between a printer reset and a feed of four lines and a cut.
  static QByteArray ticket(const QString& storeName, const std::vector<ZReportLine>& lines);
};

}  // namespace zivora::app
