// Words as a user may type them with direction marks inside, marks that a line joining the word with figures must keep
// from reaching the figures.
#pragma once

#include <QString>
#include <vector>

namespace zivora::test {

struct MarkedWord {
  const char* what;
  QString text;
};

// `word` followed by each kind of mark that could turn what comes after it, and an Arabic word.
inline std::vector<MarkedWord> markedWords(const QString& word) {
  return {
      {"right-to-left override left open", word + QChar(0x202E)},
      {"right-to-left embedding left open", word + QChar(0x202B)},
      {"right-to-left isolate left open", word + QChar(0x2067)},
      {"a PDI that closes nothing, then an override", word + QChar(0x2069) + QChar(0x202E)},
      {"left-to-right mark", word + QChar(0x200E)},
      {"Arabic", QString::fromUtf16(u"\u0628\u064A\u062A\u0632\u0627")},
  };
}

}  // namespace zivora::test
