/*
 * Sorts small pairs of position and pointer, then reads each map into a PrintField in the final
 * order.
 */
#include "core/printing/receipt_template.h"

#include <algorithm>
#include <vector>

#include "core/printing/field_map_reader.h"

namespace zivora::printing {

using namespace Qt::Literals::StringLiterals;

ReceiptTemplate::ReceiptTemplate(const QList<QJsonObject>& fields) {
  struct Placed {
    double y;
    // Points into the caller's list, which outlives the constructor, so sorting moves pointers
    // instead of JSON objects.
    const QJsonObject* map;
  };
  std::vector<Placed> placed;
  placed.reserve(fields.size());
  for (const QJsonObject& map : fields) {
    placed.push_back({FieldMapReader(map).real("y"_L1, 0), &map});
  }
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.y < b.y; });
  fields_.reserve(fields.size());
  for (const Placed& entry : placed) fields_.append(PrintField::read(*entry.map));
}

}  // namespace zivora::printing
