// A sale made as a person using a screen reader makes it: accessibility on, a code scanned, then every control found in
// the accessibility tree by the name it shows, and pressed or tapped there.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QWindow>
#include <QMouseEvent>
#include <QPointer>

#include "support/screen_reader.h"
#include "till_screen_fixture.h"

namespace zivora {
namespace {

// The screen a person looks at: the open dialog, else the till.
QWidget* screenOnTop = nullptr;

QAccessibleInterface* inWindow(QAccessible::Role role, const QString& name) {
  QWidget* window = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : screenOnTop;
  return test::findAccessible(window, role, name);
}

// The default action of a control, as a screen reader gives it.
bool pressAccessible(QAccessible::Role role, const QString& name) {
  QAccessibleInterface* control = inWindow(role, name);
  if (!control || !control->actionInterface()) return false;
  control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // A pressed button shows itself down a moment before it clicks.
  // A button that closes its dialog goes with it.
  const QPointer<QObject> object = control->object();
  return test::waitUntil(
      [object] { return !object || !QAccessible::queryAccessibleInterface(object)->state().pressed; });
}

// A tap in the middle of what the tree says the object covers.
bool tapAccessible(QAccessible::Role role, const QString& name) {
  QAccessibleInterface* object = inWindow(role, name);
  if (!object) return false;
  QWidget* screen = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : screenOnTop;
  QWindow* window = screen->window()->windowHandle();
  const QPoint global = object->rect().center();
  const QPointF local = window->mapFromGlobal(global);
  QMouseEvent press(QEvent::MouseButtonPress, local, local, QPointF(global), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, local, QPointF(global), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(window, &release);
  return true;
}

class TillFlowTest : public test::TillScreenTest {};

TEST_P(TillFlowTest, ASaleMadeThroughTheAccessibilityTree) {
  test::ScreenReader reader;
  sellable("a", 700, "CAFE-1");
  add({.id = "b", .price = 1200});
  ++products;
  showPage();
  screenOnTop = page.get();

  // The search field goes by its hint; typing narrows the grid to one card, which a tap adds.
  QAccessibleInterface* search = inWindow(QAccessible::EditableText, "Rechercher produit ou code à barre...");
  ASSERT_NE(search, nullptr);
  search->editableTextInterface()->insertText(0, QStringLiteral("Produit b"));
  test::settle();
  ASSERT_TRUE(tapAccessible(QAccessible::Cell, "Produit b"));
  test::settle();
  ASSERT_EQ(pos->cartItems().size(), 1u);
  EXPECT_TRUE(inWindow(QAccessible::StaticText, "Panier — 1200 DA"));
  ASSERT_TRUE(pressAccessible(QAccessible::PushButton, "Plus"));
  test::settle();
  ASSERT_EQ(pos->cartItems().size(), 1u);
  EXPECT_EQ(pos->cartItems().front().quantity, 2);
  // A code scanned lands in the cart wherever the focus is.
  scanKeys("CAFE-1");
  test::settle();
  ASSERT_EQ(pos->cartItems().size(), 2u);
  EXPECT_TRUE(inWindow(QAccessible::StaticText, "Panier — 3100 DA"));

  ASSERT_TRUE(pressAccessible(QAccessible::PushButton, "Encaisser"));
  ASSERT_TRUE(test::waitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
  test::settle();
  reader.resetShifts();
  for (const QString& key : QStringList{"3", "5", "0", "0"}) ASSERT_TRUE(pressAccessible(QAccessible::PushButton, key)) << key.toStdString();
  EXPECT_TRUE(inWindow(QAccessible::StaticText, "3500 DA"));
  EXPECT_TRUE(inWindow(QAccessible::StaticText, "Monnaie à rendre"));
  EXPECT_TRUE(inWindow(QAccessible::StaticText, "400 DA"));
  // Read again after the keys, the dialog's scroll area kept its children.
  EXPECT_EQ(reader.shifts(), 0);
  ASSERT_TRUE(pressAccessible(QAccessible::PushButton, "Encaisser"));
  ASSERT_TRUE(test::waitUntil([&] { return successes.size() == 1; }));
  EXPECT_EQ(successes.front().first, "Vente enregistrée");
  test::settle();
  const std::optional<Sale> sale = onlySale();
  ASSERT_TRUE(sale);
  EXPECT_EQ(sale->total, 3100);
  EXPECT_EQ(sale->amountReceived, 3500);
  EXPECT_EQ(sale->amountChange, 400);
  EXPECT_TRUE(inWindow(QAccessible::StaticText, "Panier vide"));
  screenOnTop = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Sqlite, TillFlowTest, ::testing::Values(testing::Engine::Sqlite), testing::engineName);

}  // namespace
}  // namespace zivora
