// The digits a label without SKU carries for a product's id: written and read back one for one.
#include "core/utils/uuid_digits.h"

#include <gtest/gtest.h>

namespace zivora {
namespace {

TEST(UuidDigits, AnIdAndItsDigitsGoBothWays) {
  const struct {
    const char* id;
    const char* digits;
  } pairs[] = {
      {"7f3c9a2e-5b1d-4c8e-9a0f-2d4b6e8c1a3f", "0169126620439969399802802867083382889023"},
      {"00000000-0000-0000-0000-000000000001", "0000000000000000000000000000000000000001"},
      {"ffffffff-ffff-ffff-ffff-ffffffffffff", "0340282366920938463463374607431768211455"},
  };
  for (const auto& p : pairs) {
    const QString id = QString::fromLatin1(p.id);
    const QString digits = QString::fromLatin1(p.digits);
    EXPECT_EQ(UuidDigits::encode(id), digits) << p.id;
    EXPECT_EQ(UuidDigits::decode(digits), id) << p.digits;
    // An id stored in capitals is written the same and read back in small letters.
    EXPECT_EQ(UuidDigits::encode(id.toUpper()), digits) << p.id;
  }
}

TEST(UuidDigits, AnythingElseIsNeitherWrittenNorRead) {
  for (const char* id : {"p-42", "{7f3c9a2e-5b1d-4c8e-9a0f-2d4b6e8c1a3f}", "7f3c9a2e5b1d4c8e9a0f2d4b6e8c1a3f",
                         "00000000-0000-0000-0000-000000000000", ""}) {
    EXPECT_EQ(UuidDigits::encode(QString::fromLatin1(id)), std::nullopt) << id;
  }
  for (const char* digits : {
           "016912662043996939980280286708338288902",    // 39 digits
           "01691266204399693998028028670833828890230",  // 41
           "0340282366920938463463374607431768211456",   // 2^128
           "9999999999999999999999999999999999999999",
           "0000000000000000000000000000000000000000",  // the nil id, never written
           "016912662043996939980280286708338288902a",
           " 016912662043996939980280286708338288902",
       }) {
    EXPECT_EQ(UuidDigits::decode(QString::fromLatin1(digits)), std::nullopt) << digits;
  }
  // Digits of another script are not the scanner's.
  EXPECT_EQ(UuidDigits::decode(QString(40, QChar(0x0661))), std::nullopt);
}

}  // namespace
}  // namespace zivora
