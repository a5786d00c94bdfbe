// The search fold: case and accents removed letter for letter in every script with case, everything else kept.
#include "core/utils/search_fold.h"

#include <gtest/gtest.h>

namespace zivora {
namespace {

TEST(SearchFoldTest, FoldsCaseAndAccentsOneUnitForOne) {
  const struct {
    const char* text;
    const char* folded;
  } cases[] = {
      {"Éclair au café", "eclair au cafe"},
      {"ÉMILIE", "emilie"},
      {"Ça coûte 5 €", "ca coute 5 €"},
      {"Œuf, Ærø, Ł", "œuf, ærø, ł"},
      {"İstanbul ǖ", "istanbul u"},
      {"محمد 0550", "محمد 0550"},
      {"ΩΜΈΓΑ Σοφία ς", "ωμεγα σοφια σ"},
      {"100%_\\", "100%_\\"},
      {"", ""},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    const QString folded = SearchFold::fold(text);
    EXPECT_EQ(folded, QString::fromUtf8(c.folded)) << c.text;
    EXPECT_EQ(folded.size(), text.size()) << c.text;
    EXPECT_EQ(SearchFold::fold(folded), folded) << c.text;
  }
  const QString& changed = SearchFold::changedLetters();
  ASSERT_EQ(changed.size(), SearchFold::foldedLetters().size());
  EXPECT_EQ(SearchFold::fold(changed), SearchFold::foldedLetters());
  // Each letter folds to one the fold keeps, so a database may translate in any order.
  EXPECT_EQ(SearchFold::fold(SearchFold::foldedLetters()), SearchFold::foldedLetters());
  EXPECT_FALSE(changed.contains(u'\''));
}

}  // namespace
}  // namespace zivora
