// The search of the customer and supplier lists: name or phone containing the text, whatever the case.
#pragma once

#include <QString>
#include <vector>

namespace zivora::app {

class PartySearch {
 public:
  // Whether the name or phone contains the trimmed text in lower case; a blank text matches all.
  // Accents are not folded and the text is not split into words.
  static bool matches(const QString& name, const QString& phone, const QString& text) {
    const QString query = text.trimmed().toLower();
    return query.isEmpty() || name.toLower().contains(query) || phone.toLower().contains(query);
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
