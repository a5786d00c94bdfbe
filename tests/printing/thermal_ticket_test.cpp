#include "core/printing/thermal_ticket.h"

#include <gtest/gtest.h>

#include "printing_test_support.h"

namespace zivora::printing {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::hex;

// Offsets in the sequence: model (9 bytes), module size (8), error correction (8), then the
// store command whose length bytes follow its three-byte prefix.
constexpr qsizetype kModuleSizeAt = 16;
constexpr qsizetype kLengthAt = 28;
constexpr qsizetype kDataAt = 33;

TEST(ThermalTicketTest, QrCodeSequence) {
  EXPECT_EQ(hex(ThermalTicket::qrCode("AB", 5)),
            "1D 28 6B 04 00 31 41 32 00 "
            "1D 28 6B 03 00 31 43 05 "
            "1D 28 6B 03 00 31 45 31 "
            "1D 28 6B 05 00 31 50 30 41 42 "
            "1D 28 6B 03 00 31 51 30");
}

TEST(ThermalTicketTest, StoreLengthCountsUtf8BytesPlusThree) {
  const struct {
    const char* name;
    QString text;
    const char* lengthBytes;
  } cases[] = {
      {"empty", QString(), "03 00"},
      {"20 ASCII characters", QString(20, u'x'), "17 00"},
      {"300 UTF-8 bytes, not folded", QString(150, u'é'), "2F 01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray sequence = ThermalTicket::qrCode(c.text, 5);
    EXPECT_EQ(hex(sequence.mid(kLengthAt, 2)), c.lengthBytes);
    EXPECT_EQ(sequence.mid(kDataAt, c.text.toUtf8().size()), c.text.toUtf8());
  }
}

TEST(ThermalTicketTest, ModuleSizeIsClampedToOneToSixteen) {
  const struct {
    int requested;
    char sent;
  } cases[] = {{-4, 1}, {0, 1}, {1, 1}, {8, 8}, {16, 16}, {20, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.requested);
    EXPECT_EQ(ThermalTicket::qrCode("x", c.requested).at(kModuleSizeAt), c.sent);
  }
}

TEST(ThermalTicketTest, DataBeyondTheLengthFieldIsLeftOut) {
  const QByteArray sequence = ThermalTicket::qrCode(QString(70000, u'a'), 5);
  EXPECT_EQ(hex(sequence.mid(kLengthAt, 2)), "FF FF");
  EXPECT_EQ(sequence.size(), kDataAt + 0xFFFF - 3 + 8);
  EXPECT_EQ(hex(sequence.last(8)), "1D 28 6B 03 00 31 51 30");
}

}  // namespace
}  // namespace zivora::printing
