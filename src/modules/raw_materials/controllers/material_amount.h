// How the raw materials screens read and write quantities: French digits, grouped or not, with a comma.
#pragma once

#include <QString>
#include <optional>

namespace zivora::app {

class MaterialAmount {
 public:
  // The no-break spaces that group the thousands are dropped, then the shared amount parser reads
  // the rest: "1 250,75" is 1250.75; a text that is no number is none.
  static std::optional<double> read(const QString& text);
  // A whole number as plain digits (1500), any other with all its decimals after a comma and
  // grouped thousands (2,5; 1 250,75; 0,125): read() gives back the same number.
  static QString text(double quantity);
  // At most two decimals after a comma, thousands always grouped (1 500; 12,5): unit costs.
  static QString grouped(double value);
};

}  // namespace zivora::app
