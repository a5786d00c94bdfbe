// The id that a taking (a payment, a cash movement, a new rental or order with its first payment) is stored under, kept by the form it was typed in from one attempt to the next.
#pragma once

#include <QString>
#include <QUuid>

namespace zivora {

struct TakingId {
  QString id;
  // An earlier attempt under this id ended without knowing whether it was stored: it is looked
  // for first, and when it is stored this attempt writes nothing.
  bool again = false;

  // A taking that no form keeps: a new id, tried once.
  static TakingId fresh() { return {QUuid::createUuid().toString(QUuid::WithoutBraces), false}; }
};

}  // namespace zivora
