#include "modules/sales_history/controllers/sales_csv.h"

#include <QLocale>

namespace zivora::app {

namespace {

QString twoDecimals(double amount) { return QString::number(amount, 'f', 2); }

}  // namespace

QByteArray SalesCsv::header() { return QByteArrayLiteral("Ticket;Date;Total;Reduction;Moyen paiement;Employe;Synchronise\n"); }

QByteArray SalesCsv::line(const Sale& sale) {
  const QStringList fields = {
      QString::number(sale.ticketNumber),
      QLocale::c().toString(sale.soldAt.toLocalTime(), QStringLiteral("dd/MM/yyyy HH:mm")),
      twoDecimals(sale.total),
      twoDecimals(sale.discount),
      cell(sale.paymentMethod),
      cell(sale.processedByName.value_or(QString())),
      sale.synced ? QStringLiteral("Oui") : QStringLiteral("Non"),
  };
  return (fields.join(u';') + u'\n').toUtf8();
}

QString SalesCsv::cell(const QString& text) {
  QString written = text;
  if (!written.isEmpty() && QStringLiteral("=+-@").contains(written.front())) written.prepend(u'\'');
  static const QString breaking = QStringLiteral(";\"\r\n");
  if (std::any_of(written.begin(), written.end(), [](QChar c) { return breaking.contains(c); })) {
    written.replace(u'"', QStringLiteral("\"\""));
    written = u'"' + written + u'"';
  }
  return written;
}

}  // namespace zivora::app
