// The search of the customer and supplier lists: name or phone containing the text, whatever the case and accents.
#pragma once

#include <QString>
#include <vector>

#include "core/utils/search_fold.h"

namespace zivora::app {

class PartySearch {
 public:
  // Whether the name or phone contains the trimmed text, all three folded for searching; a blank
  // text matches all. The text is not split into words.
  static bool matches(const QString& name, const QString& phone, const QString& text) {
    const QString query = SearchFold::fold(text.trimmed());
    return query.isEmpty() || SearchFold::fold(name).contains(query) || SearchFold::fold(phone).contains(query);
  }
  // The rows that match, in their order.
  template <typename Row>
  static std::vector<Row> matching(const std::vector<Row>& rows, const QString& text) {
    std::vector<Row> kept;
    for (const Row& row : rows) {
      if (matches(row.name, row.phone, text)) kept.push_back(row);
    }
    return kept;
  }
};

}  // namespace zivora::app
