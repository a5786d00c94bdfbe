#include "modules/sales_history/controllers/sales_csv.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <stdexcept>

#include "core/utils/clipped_text.h"
#include "core/utils/shown_error.h"
#include "modules/sales_history/repositories/sales_history_repository.h"

namespace zivora::app {

namespace {

// Sales read at a time while writing.
constexpr int writePageSize = 2000;
// Exports of one second that may share a folder before the names run out.
constexpr int maxSameSecond = 1000;

QString twoDecimals(double amount) { return QString::number(amount, 'f', 2); }

// Whether a spreadsheet could take the cell for a formula: its first sign that shows is "=", "+", "-" or "@", or it
// starts with TAB or CR. Spaces and invisible marks before it (direction marks, zero-width characters, a byte-order
// mark, no-break spaces) hide the sign from the eye but not from every spreadsheet, which may drop them.
bool startsFormula(const QString& text) {
  static const QString signs = QStringLiteral("=+-@\t\r");
  for (qsizetype at = 0; at < text.size(); ++at) {
    char32_t c = text[at].unicode();
    if (QChar::isHighSurrogate(c) && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[at], text[at + 1]);
      ++at;
    }
    if (c < 0x80 && signs.contains(QChar(c))) return true;
    if (!QChar::isSpace(c) && QChar::category(c) != QChar::Other_Format) return false;
  }
  return false;
}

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
  if (startsFormula(written)) written.prepend(u'\'');
  // Besides ";" and line breaks, a spreadsheet may be set to split on TAB or ",": quoted, such a
  // cell stays whole, and no part of it stands as a cell of its own that could start a formula.
  static const QString breaking = QStringLiteral(";,\t\"\r\n");
  if (std::any_of(written.begin(), written.end(), [](QChar c) { return breaking.contains(c); })) {
    written.replace(u'"', QStringLiteral("\"\""));
    written = u'"' + written + u'"';
  }
  return written;
}

QString SalesCsv::write(DatabaseService& database, const SalesFilter& filter, const QString& folder,
                       const QDateTime& now) {
  if (folder.isEmpty()) throw ShownError(QStringLiteral("dossier Documents introuvable"));
  if (!QDir().mkpath(folder)) {
    throw ShownError("le dossier Documents « " + folder + " » n'existe pas et ne peut pas être créé");
  }
  // The name is taken by creating the file, so that an export of the same second, from this
  // program or another, never replaces it: the next free "_2", "_3"… follows.
  const QString stem = folder + QStringLiteral("/ventes_") + now.toString(QStringLiteral("yyyyMMdd_HHmmss"));
  QString path;
  for (int n = 1; path.isEmpty(); ++n) {
    const QString candidate = stem + (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) + QStringLiteral(".csv");
    QFile reserved(candidate);
    if (reserved.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      path = candidate;
    } else if (!reserved.exists() || n >= maxSameSecond) {
      throw ShownError("impossible de créer le fichier « " + candidate + " »");
    }
  }
  try {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error(file.errorString().toStdString());
    const SalesHistoryRepository sales(database);
    file.write(header());
    std::optional<SalesCursor> after;
    for (;;) {
      const std::vector<Sale> page = sales.page(filter, after, writePageSize);
      for (const Sale& sale : page) file.write(line(sale));
      if (page.size() < static_cast<size_t>(writePageSize)) break;
      after = SalesCursor{page.back().soldAt, page.back().id};
    }
    if (!file.commit()) throw std::runtime_error(file.errorString().toStdString());
  } catch (const std::exception& error) {
    QFile::remove(path);
    // The system's or the engine's own words stay in the log.
    qWarning().noquote() << "[SALES] Writing " + path + " failed: " + clippedText(QString::fromUtf8(error.what()));
    throw ShownError("impossible d'écrire le fichier « " + path + " »");
  }
  return path;
}

}  // namespace zivora::app
