// The refusal of an edit of a record that another till deleted since the form was opened.
#pragma once

#include <QString>

#include "core/utils/shown_error.h"

namespace zivora {

// Thrown before anything is written: the edit would bring back no record, or half of one.
class DeletedElsewhere : public ShownError {
 public:
  // `record`: "Ce client", "Ce fournisseur", "Cet employé".
  explicit DeletedElsewhere(const QString& record)
      : ShownError(record + QStringLiteral(" a été supprimé sur une autre caisse : rien n’a été enregistré.")) {}
};

}  // namespace zivora
