// The values of one receipt, already formatted as the receipt prints them.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "core/printing/receipt_item.h"

namespace zivora::printing {

struct ReceiptData {
  QString storeName;
  QString storeAddress;
  QString storePhone;
  QString ticketNumber;
  // The sale's 8-character reference; also the data of the barcode field.
  QString reference;
  // "dd/MM/yyyy HH:mm".
  QString date;
  std::optional<QString> cashier;
  std::optional<QString> customerName;
  std::optional<QString> customerPhone;
  QList<ReceiptItem> items;
  // Amount with no decimals followed by " DA".
  QString total;
  // "-", the amount with no decimals and " DA"; absent when there is none.
  std::optional<QString> discount;
  std::optional<QString> pointsDiscount;
  // Of the goods taken back, the part that lowered the debt of their sale on credit: the amount
  // with no decimals and " DA"; absent when there is none.
  std::optional<QString> debtDeducted;
  // Of the goods taken back, the value of the loyalty points they earned that the customer had
  // spent since, kept back from the money they gave back: the same form; absent when there is none.
  std::optional<QString> pointsKeptBack;
  QString paymentMethod;
  std::optional<QString> tpeReference;
  int pointsEarned = 0;
  int pointsRedeemed = 0;
  std::optional<QString> storeQrUrl;
  std::optional<QString> storeQrMessage;

  // Values for previewing a template: the shop's own name, address and phone where given,
  // fixed sample values everywhere else.
  static ReceiptData sample(const QString& storeName, const QString& storeAddress,
                            const QString& storePhone);
};

}  // namespace zivora::printing
