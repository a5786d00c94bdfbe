// A two-station order sent through the test CUPS server: each station's queue receives its ticket byte for byte.
#include <gtest/gtest.h>

#include "core/printing/kitchen_ticket.h"
#include "core/printing/print_platform.h"
#include "support/cups_test_queue.h"
#include "tables_fixture.h"

namespace zivora {
namespace {

// Sends one order through two real print queues and compares the bytes each received with tickets
// built in the test. SetUp adds a second printer and repository beside the inherited pair, which
// print to the recorder. The test registers both queues as stations, sends the order, then waits
// for each queue's output. The clock is read on both sides of the send, because the ticket carries
// its minute.
class KitchenCupsTest : public test::TablesTest {
 protected:
  void SetUp() override {
    TablesTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check
    // service() would be used on a half-built fixture.
    if (HasFatalFailure()) return;
    cupsPrinter = std::make_unique<printing::ReceiptPrinter>(service(), *system);
    cupsRepository = std::make_unique<app::RestaurantRepository>(service(), *cupsPrinter, [] { return std::nullopt; });
  }

  // Members are destroyed in reverse order: the repository goes before its printer, and the
  // printer before the raw printer it was given.
  std::unique_ptr<printing::RawPrinter> system = printing::PrintPlatform::rawPrinter();
  std::unique_ptr<printing::ReceiptPrinter> cupsPrinter;
  std::unique_ptr<app::RestaurantRepository> cupsRepository;
};

// The ticket carries the minute it was printed: either minute around the call is accepted.
QByteArray either(const QByteArray& printed, const QString& header, const QList<printing::KitchenLine>& lines,
                  const QString& station, const QTime& before, const QTime& after) {
  // What was printed only chooses between the two expected tickets. Output matching neither is
  // compared with the later one, so it still fails.
  const QByteArray first = printing::KitchenTicket::build(header, lines, station, "À emporter", before);
  return printed == first ? first : printing::KitchenTicket::build(header, lines, station, "À emporter", after);
}

TEST_P(KitchenCupsTest, EachStationReceivesItsOwnTicketByteForByte) {
  test::CupsTestQueue kitchenQueue;
  test::CupsTestQueue barQueue;
  ASSERT_TRUE(kitchenQueue.isValid() && barQueue.isValid());
  addStation("Cuisine", kitchenQueue.name(), R"(["plats"])");
  // An empty list takes what no other station lists: nobody lists "boissons", so the Soda comes
  // here.
  addStation("Bar", barQueue.name(), "[]");
  std::vector<app::TabLine> order = {tabLine("Pizza", 2, 350, "plats"), tabLine("Soda", 1, 120, "boissons"),
                                     tabLine("Tajine", 1, 900, "plats")};
  order[0].details = "Sans olives\nBien cuite";

  const QTime before = QTime::currentTime();
  const auto dispatch = cupsRepository->sendToKitchen("BIPEUR 12", order, "À emporter");
  const QTime after = QTime::currentTime();
  ASSERT_TRUE(dispatch);
  // Counts stations, not lines: three lines went out as two tickets.
  EXPECT_EQ(dispatch->printed, 2);
  EXPECT_TRUE(dispatch->complete());

  const QList<printing::KitchenLine> kitchen = {{.name = "Pizza", .quantity = 2, .note = "Sans olives\nBien cuite"},
                                                {.name = "Tajine", .quantity = 1, .note = std::nullopt}};
  const QList<printing::KitchenLine> bar = {{.name = "Soda", .quantity = 1, .note = std::nullopt}};
  const QByteArray kitchenOut = kitchenQueue.waitForOutput(printing::KitchenTicket::build("BIPEUR 12", kitchen, "Cuisine", "À emporter", before).size());
  const QByteArray barOut = barQueue.waitForOutput(printing::KitchenTicket::build("BIPEUR 12", bar, "Bar", "À emporter", before).size());
  EXPECT_EQ(kitchenOut, either(kitchenOut, "BIPEUR 12", kitchen, "Cuisine", before, after));
  EXPECT_EQ(barOut, either(barOut, "BIPEUR 12", bar, "Bar", before, after));
  EXPECT_NE(kitchenOut, barOut);
}

// The printing goes through CUPS, not the database: SQLite is enough.
INSTANTIATE_TEST_SUITE_P(Engines, KitchenCupsTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
