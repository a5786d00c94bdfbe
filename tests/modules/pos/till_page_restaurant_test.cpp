// The till page with its restaurant parts: the bar above the cart's lines and the buttons under the cart's, shown only
// while the restaurant module is on, sending the cart's order from the page.
#include <gtest/gtest.h>

#include "modules/pos/controllers/floor_board.h"
#include "modules/pos/views/cart_panel.h"
#include "modules/pos/views/pos_page.h"
#include "modules/pos/views/restaurant_actions.h"
#include "modules/pos/views/restaurant_bar.h"
#include "till_screen_fixture.h"

namespace zivora {
namespace {

class TillPageRestaurantTest : public test::TillScreenTest {};

TEST_P(TillPageRestaurantTest, TheCartPanelHoldsTheRestaurantPartsWhileTheModuleIsOn) {
  sellable("a", 100);
  floor.diningTables = {DiningTable{.id = "t1", .name = "Salle 1", .seats = 4}};
  app::FloorBoard board(floor);
  restaurantBar = new app::RestaurantBar(*pos, *features, &board);
  restaurantActions = new app::RestaurantActions(*pos, *features, &board);
  showPage();
  app::CartPanel& cart = page->cartPanel();
  EXPECT_EQ(restaurantBar->parentWidget(), &cart);
  EXPECT_EQ(restaurantActions->parentWidget(), &cart);
  EXPECT_FALSE(restaurantBar->isVisible());
  EXPECT_FALSE(restaurantActions->isVisible());

  enable("restaurant");
  ASSERT_TRUE(test::waitUntil([&] { return restaurantBar->isVisible() && restaurantActions->isVisible(); }));
  EXPECT_LT(restaurantBar->geometry().bottom(), restaurantActions->geometry().top());
  EXPECT_GT(restaurantActions->geometry().top(), cart.payButton()->geometry().bottom());
  test::tap(test::button(cart, "À emporter"));
  tap("a");
  test::tap(test::button(cart, "Envoyer en cuisine"));
  ASSERT_TRUE(test::waitUntil([&] { return !successes.empty(); }));
  EXPECT_EQ(successes.back().second, "\u2068À emporter\u2069 : 1 article(s) envoyé(s) en cuisine.");
  EXPECT_FALSE(pos->active().isBusy());
  page.reset();
}

INSTANTIATE_TEST_SUITE_P(Sqlite, TillPageRestaurantTest, ::testing::Values(testing::Engine::Sqlite), testing::engineName);

}  // namespace
}  // namespace zivora
