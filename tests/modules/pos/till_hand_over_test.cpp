// A table touched on the floor reaches the till: a free table in the active cart or the first empty one, a bill loaded
// back, and four busy carts refused.
#include <gtest/gtest.h>

#include "core/services/shell_hooks.h"
#include "modules/tables/controllers/till_hand_over.h"
#include "pos_fixture.h"

namespace zivora {
namespace {

using app::PosSession;
using app::TillHandOver;
using test::RecordingFloor;

// Checks which cart a table or a bill lands in when the floor hands it to the till. The hook set
// in SetUp counts in shown how often the till page is called up, and the failed signal fills
// refusals, so the outcome of each hand-over can be read from the two. The single test builds on
// its own steps: lines added to the carts early on decide which cart counts as free later.
class TillHandOverTest : public test::PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function; without this check the
    // lines below would go on with a fixture that is half built.
    if (HasFatalFailure()) return;
    enable("restaurant");
    add({.id = "a", .price = 100});
    hooks.setShowPosPage([this] { ++shown; });
    handOver = std::make_unique<TillHandOver>(*pos, hooks);
    QObject::connect(handOver.get(), &TillHandOver::failed,
                     [this](const QString& title, const QString& message) { refusals << title + ": " + message; });
  }

  ShellHooks hooks;
  std::unique_ptr<TillHandOver> handOver;
  int shown = 0;
  QStringList refusals;
  const DiningTable terrace{.id = "t2", .name = "Terrasse 2"};
};

TEST_P(TillHandOverTest, AFreeTableTakesAFreeCartAndABillIsLoadedBack) {
  pos->setConsumptionType(PosSession::takeaway);
  handOver->openAtTill(std::nullopt, terrace);
  EXPECT_EQ(pos->activeIndex(), 0) << "an empty active cart is used as it is";
  EXPECT_EQ(pos->active().table->name, "Terrasse 2");
  EXPECT_EQ(pos->active().consumptionType, PosSession::eatIn);
  EXPECT_EQ(shown, 1);

  tap("a");
  pos->switchSession(1);
  tap("a");
  pos->switchSession(0);
  handOver->openAtTill(std::nullopt, DiningTable{.id = "t3", .name = "Table 3"});
  EXPECT_EQ(pos->activeIndex(), 2) << "the first cart without lines";
  EXPECT_EQ(pos->active().table->name, "Table 3");

  floor.diningTables = {terrace};
  floor.open = {RecordingFloor::bill("tab-4", PosSession::eatIn, {{"a", 2, 100, true}}, "t2")};
  handOver->openAtTill(floor.open.front(), terrace);
  settle();
  EXPECT_EQ(pos->active().tabId, "tab-4");
  EXPECT_EQ(pos->active().total(), 200);
  EXPECT_EQ(shown, 3);

  // All four carts hold lines: the page stays where it is.
  for (int cart = 0; cart < app::PosController::cartCount; ++cart) {
    // Carts 0 and 1 already hold lines, and an empty cart gets one here. The loop ends on cart 3,
    // which is why the refused hand-over must leave index 3 active.
    pos->switchSession(cart);
    if (pos->active().items.empty()) tap("a");
  }
  handOver->openAtTill(std::nullopt, terrace);
  EXPECT_EQ(refusals, QStringList{"Caisse: Les 4 paniers sont occupés : terminez ou videz-en un."});
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(pos->activeIndex(), 3);
}

ZIVORA_ON_BOTH_ENGINES(TillHandOverTest);

}  // namespace
}  // namespace zivora
