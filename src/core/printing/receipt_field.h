// One field of a receipt template as the designer edits it, with its stored JSON form.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/utils/ordered_json.h"

namespace zivora::printing {

class ReceiptField {
 public:
  // A field placed in the designer; without an id it gets a new version-4 UUID.
  ReceiptField(QString type, QString align, QString customText, int separatorLength,
               std::optional<QString> id = std::nullopt);

  // Reads a stored field map; missing or null keys take their defaults. Throws
  // TemplateTypeError when "type" is missing or a key holds a value of another JSON type.
  static ReceiptField fromJson(const QJsonObject& json);
  // All 28 keys in their fixed order; positions, sizes and thickness written as reals.
  JsonObject toJson() const;

  // The known items-table columns in print order (see columnOrder).
  QStringList orderedColumns() const;

  QString id;
  QString type;
  double x = 0;
  double y = 0;
  double fontSize = 12;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  QString transform = QStringLiteral("none");
  QString align;
  QString customText;
  QString separatorStyle = QStringLiteral("solid");
  double separatorThickness = 1;
  int separatorLength;
  QString customLabel;
  bool showQty = true;
  bool showPrice = true;
  bool showTotal = true;
  bool currencySuffix = true;
  QString colLabelArticle = QStringLiteral("Article");
  QString colLabelQty = QStringLiteral("Qte");
  QString colLabelPrice = QStringLiteral("Prix");
  QString colLabelTotal = QStringLiteral("Total");
  QString columnOrder = QStringLiteral("article,qty,price,total");
  QString colAlignArticle = QStringLiteral("left");
  QString colAlignQty = QStringLiteral("right");
  QString colAlignPrice = QStringLiteral("right");
  QString colAlignTotal = QStringLiteral("right");
};

}  // namespace zivora::printing
