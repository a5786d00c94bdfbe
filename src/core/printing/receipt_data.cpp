/*
 * Builds the made-up receipt used for previews. The three shop values come from the caller and
 * fall back one by one, so a shop with a name but no phone shows its name beside the sample phone.
 */
#include "core/printing/receipt_data.h"

#include "core/printing/receipt_layout.h"

namespace zivora::printing {

using namespace Qt::Literals::StringLiterals;

namespace {

// Only an empty text is replaced; one made of spaces counts as given.
QString orDefault(const QString& given, const QString& fallback) {
  return given.isEmpty() ? fallback : given;
}

}  // namespace

ReceiptData ReceiptData::sample(const QString& storeName, const QString& storeAddress,
                                const QString& storePhone) {
  // Amounts are fixed texts, not computed: the total matches the item lines, 5000 + 1200 - 300 =
  // 5900, so it must be edited together with them.
  return ReceiptData{
      .storeName = orDefault(storeName, u"Ma Boutique"_s),
      .storeAddress = orDefault(storeAddress, u"12 Rue des Oliviers, Alger"_s),
      .storePhone = orDefault(storePhone, u"0555 12 34 56"_s),
      .ticketNumber = u"22110001"_s,
      .reference = u"AB12CD34"_s,
      .date = u"22/11/2026 14:30"_s,
      .cashier = u"Caissier"_s,
      .customerName = u"Karim S."_s,
      .customerPhone = u"0555 98 76 54"_s,
      .items = {{u"T-shirt Premium Noir - M"_s, 2, 2500, 5000},
                {u"Casquette"_s, 1, 1200, 1200},
                {u"Retour : Chaussettes"_s, -1, 300, -300}},
      .total = u"5 900 DA"_s,
      .discount = u"-100 DA"_s,
      .pointsDiscount = u"-50 DA"_s,
      .debtDeducted = u"300 DA"_s,
      .pointsKeptBack = u"100 DA"_s,
      .paymentMethod = u"Especes"_s,
      .tpeReference = u"TPE 123456"_s,
      .pointsEarned = 15,
      .pointsRedeemed = 10,
      // The platform's online-store address of a sample ten-digit company code.
      .storeQrUrl = u"https://zivora.app/company/0123456789/store"_s,
      .storeQrMessage = defaultStoreQrMessage(),
  };
}

}  // namespace zivora::printing
