/*
 * Drives the period bar as its owner would: a tap on a chip, or a range confirmed in the picker,
 * arrives through the changed signal, and setPeriod hands the period back so that the bar shows
 * it. The fixture keeps the last period received, and the tests read the bar's answer from its
 * chips and its label. Chips are found by the text they show, which for a custom period is the
 * range itself.
 */
#include "widgets/period_bar.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <optional>

#include "support/one_date.h"
#include "support/widget_helpers.h"
#include "widgets/date_range_dialog.h"
#include "widgets/period_chip.h"

namespace zivora {

// googletest looks for PrintTo in the namespace of the value's type, so it stands in zivora,
// outside the tests' own namespaces. A failed comparison then prints the key and the label.
void PrintTo(const Period& period, std::ostream* out) { *out << period.key().toStdString() << ' ' << period.label().toStdString(); }

namespace test {
namespace {

class PeriodBarTest : public ::testing::Test {
 protected:
  PeriodBarTest() {
    bar.resize(1400, 60);
    QObject::connect(&bar, &PeriodBar::changed, [this](const Period& period) { chosen = period; });
  }

  PeriodChip* chip(const QString& text) const {
    for (PeriodChip* chip : bar.findChildren<PeriodChip*>()) {
      if (chip->text() == text) return chip;
    }
    ADD_FAILURE() << "no chip " << text.toStdString();
    return nullptr;
  }

  // Returns every selected chip, so comparing with a list of one also proves that no second chip
  // is selected.
  QStringList selectedChips() const {
    QStringList texts;
    for (PeriodChip* chip : bar.findChildren<PeriodChip*>()) {
      if (chip->isSelected()) texts.append(chip->text());
    }
    return texts;
  }

  // Declared before the bar because members are initialised in this order and the bar's
  // constructor takes this pointer.
  QLabel* trailing = new QLabel(QStringLiteral("Actualiser"));
  PeriodBar bar{Period::preset(QStringLiteral("month")), trailing};
  // Empty until the bar sends a period, which tells "nothing sent" from any period.
  std::optional<Period> chosen;
};

TEST_F(PeriodBarTest, APresetChipSendsItsPeriodAndTheOwnerSelectsIt) {
  showActive(bar);
  EXPECT_EQ(selectedChips(), QStringList{QStringLiteral("Ce mois")});
  EXPECT_TRUE(trailing->isVisible());

  const struct {
    const char* chip;
    const char* key;
  } cases[] = {{"Aujourd\u2019hui", "today"}, {"7 jours", "week"},      {"Ce mois", "month"},
               {"Mois dernier", "last_month"}, {"Cette année", "year"}};
  for (const auto& c : cases) {
    // A chip's period runs from the computer's date when it is tapped.
    const Period expected = readOnOneDate([&](QDate today) {
      // Cleared before the tap, so that the period of the row before cannot pass for this one's.
      chosen.reset();
      tap(chip(QString::fromUtf8(c.chip)));
      return Period::preset(QString::fromLatin1(c.key), today);
    });
    ASSERT_TRUE(chosen) << c.chip;
    EXPECT_EQ(*chosen, expected) << c.chip;
    bar.setPeriod(*chosen);
    EXPECT_EQ(selectedChips(), QStringList{QString::fromUtf8(c.chip)});
    // Searches the bar's direct children only, so a label nested inside another widget is not
    // taken for the period's.
    EXPECT_EQ(bar.findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)->text(), chosen->label());
  }
}

TEST_F(PeriodBarTest, AnotherKeySelectsNoChipAndShowsItsLabel) {
  // The period before March 2026 has March's length, not February's: the 31 days that end on 28
  // February start on 29 January. No preset chip stands for it.
  const Period previous = Period::preset(QStringLiteral("month"), QDate(2026, 3, 15)).previous();
  bar.setPeriod(previous);
  showActive(bar);
  EXPECT_TRUE(selectedChips().isEmpty());
  auto* label = bar.findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  EXPECT_EQ(label->text(), QStringLiteral("29 janv. 2026 \u2192 28 févr. 2026"));
  EXPECT_TRUE(label->isVisible());
}

TEST_F(PeriodBarTest, TheRangePickerSendsACustomPeriodOfWholeDays) {
  bar.setPeriod(Period::custom(QDate(2026, 3, 10), QDate(2026, 3, 12)));
  showActive(bar);
  EXPECT_EQ(selectedChips(), QStringList{QStringLiteral("10 mars 2026 \u2192 12 mars 2026")});
  // The chip already shows the range, so the label that would repeat it is hidden.
  EXPECT_FALSE(bar.findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)->isVisible());

  tap(chip(QStringLiteral("10 mars 2026 \u2192 12 mars 2026")));
  auto* picker = bar.findChild<DateRangeDialog*>();
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->isVisible());
  EXPECT_EQ(picker->first(), QDate(2026, 3, 10));
  EXPECT_EQ(picker->last(), QDate(2026, 3, 12));
  // The first pick starts a new range at 5 March. The second falls before it, so it becomes the
  // new start and the range stays open; the third closes it as 3 to 5 March.
  picker->pickDay(QDate(2026, 3, 5));
  picker->pickDay(QDate(2026, 3, 3));
  EXPECT_FALSE(picker->last().isValid());
  picker->pickDay(QDate(2026, 3, 5));
  for (QPushButton* button : picker->findChildren<QPushButton*>()) {
    if (button->text() == QStringLiteral("Valider")) tap(button);
  }
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, Period::custom(QDate(2026, 3, 3), QDate(2026, 3, 5)));
}

TEST_F(PeriodBarTest, CancellingTheRangePickerSendsNothing) {
  showActive(bar);
  // With no custom period set, the chip shows its general caption instead of a range.
  tap(chip(QStringLiteral("Personnalisée")));
  auto* picker = bar.findChild<DateRangeDialog*>();
  ASSERT_NE(picker, nullptr);
  // One day is picked first, so the test also covers leaving with a range half chosen.
  picker->pickDay(QDate::currentDate());
  picker->reject();
  EXPECT_FALSE(chosen);
}

}  // namespace
}  // namespace test
}  // namespace zivora
