// The looks a screen is checked in: French and Arabic, at the default window size and at 800 × 600.
#pragma once

#include <gtest/gtest.h>

#include <QSize>
#include <ostream>
#include <string>

namespace zivora::test {

struct Look {
  const char* language;
  QSize size;
};

inline void PrintTo(const Look& look, std::ostream* out) {
  *out << look.language << ' ' << look.size.width() << 'x' << look.size.height();
}

inline auto everyLook() {
  return ::testing::Values(Look{"fr", {1280, 720}}, Look{"fr", {800, 600}}, Look{"ar", {1280, 720}},
                           Look{"ar", {800, 600}});
}

// "fr_1280", "ar_800" …
inline std::string lookName(const ::testing::TestParamInfo<Look>& info) {
  return std::string(info.param.language) + "_" + std::to_string(info.param.size.width());
}

}  // namespace zivora::test
