// The 20 field types a receipt template can hold, with the label and group the designer shows.
#pragma once

#include <QList>
#include <QString>

namespace zivora::app {

struct ReceiptFieldPalette {
  struct Entry {
    QString type;
    QString label;
    QString group;
  };

  // In the order the palette lists them; groups follow each other.
  static const QList<Entry>& entries();
  // The label of a type, or the type itself when it is none of the 20.
  static QString fieldLabel(const QString& type);
};

}  // namespace zivora::app
