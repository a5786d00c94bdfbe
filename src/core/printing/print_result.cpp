/*
 * Picks the user's French sentence from the status; a failure's own explanation comes before the
 * general advice, and the detail kept for the log is not shown.
 */
#include "core/printing/print_result.h"

namespace zivora::printing {

using namespace Qt::Literals::StringLiterals;

QString PrintResult::message(const QString& printerName) const {
  switch (status_) {
    case Status::Printed: return {};
    case Status::NoAnswer:
      return u"L'imprimante « "_s + printerName + u" » ne répond pas : impression abandonnée."_s;
    case Status::Failed: break;
  }
  if (!explanation_.isEmpty()) return explanation_;
  return u"L'imprimante « "_s + printerName + u" » n'a pas imprimé : vérifiez son nom et sa connexion."_s;
}

}  // namespace zivora::printing
