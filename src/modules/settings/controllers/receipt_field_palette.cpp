/*
 * Holds the fixed table of receipt field types and turns a type into its French label.
 * `fieldLabel` searches the same table that `entries` hands out, so a label changed there changes
 * everywhere it is looked up.
 */
#include "modules/settings/controllers/receipt_field_palette.h"

namespace zivora::app {

using namespace Qt::Literals::StringLiterals;

const QList<ReceiptFieldPalette::Entry>& ReceiptFieldPalette::entries() {
  // Built on the first call and then shared, so the returned reference stays valid between calls.
  // The row order is the display order: a new type belongs beside the others of its group, or the
  // group would be split.
  static const QList<Entry> table = {
      {u"store_name"_s, u"Nom boutique"_s, u"Boutique"_s},
      {u"store_address"_s, u"Adresse boutique"_s, u"Boutique"_s},
      {u"store_phone"_s, u"Téléphone boutique"_s, u"Boutique"_s},
      {u"ticket_number"_s, u"N° ticket"_s, u"Vente"_s},
      {u"date"_s, u"Date et heure"_s, u"Vente"_s},
      {u"cashier"_s, u"Caissier"_s, u"Vente"_s},
      {u"customer_name"_s, u"Nom client"_s, u"Vente"_s},
      {u"customer_phone"_s, u"Téléphone client"_s, u"Vente"_s},
      {u"items_table"_s, u"Tableau des articles"_s, u"Vente"_s},
      {u"total"_s, u"Total"_s, u"Montants"_s},
      {u"discount"_s, u"Remise"_s, u"Montants"_s},
      {u"points_discount"_s, u"Réduction points"_s, u"Montants"_s},
      {u"debt_deducted"_s, u"Déduit de la dette"_s, u"Montants"_s},
      {u"points_kept_back"_s, u"Retenu pour points"_s, u"Montants"_s},
      {u"payment_method"_s, u"Moyen de paiement"_s, u"Montants"_s},
      {u"tpe_reference"_s, u"Référence TPE"_s, u"Montants"_s},
      {u"points_earned"_s, u"Points gagnés"_s, u"Montants"_s},
      {u"points_redeemed"_s, u"Points utilisés"_s, u"Montants"_s},
      {u"separator"_s, u"Ligne de séparation"_s, u"Mise en forme"_s},
      {u"barcode"_s, u"Code-barres (référence)"_s, u"Mise en forme"_s},
      {u"reference_text"_s, u"Référence (texte)"_s, u"Mise en forme"_s},
      {u"footer_text"_s, u"Texte libre"_s, u"Mise en forme"_s},
  };
  return table;
}

QString ReceiptFieldPalette::fieldLabel(const QString& type) {
  for (const Entry& entry : entries()) {
    if (entry.type == type) return entry.label;
  }
  // An unknown type is shown under its raw name, so a stored field of that kind still has a
  // visible label.
  return type;
}

}  // namespace zivora::app
