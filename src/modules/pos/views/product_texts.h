// How the till writes a product's price: its selling price rounded to the dinar, or a dash when it has none.
#pragma once

#include <QString>

namespace zivora {
struct Product;
}

namespace zivora::app {

// The promotional price while it is above 0 and below the price (or without price), else the
// price, rounded and followed by " DA"; "- DA" without either.
QString displayPrice(const Product& product);
// The variant's own, or its product's when the variant has no price and no promotional price above 0.
QString displayPrice(const Product& product, const Product& variant);

}  // namespace zivora::app
