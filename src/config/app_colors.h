// The program's palette: the colours every screen and shared component draws with.
#pragma once

#include <QColor>

namespace zivora {

struct AppColors {
  static inline const QColor primary{0x7C, 0x3A, 0xED};
  static inline const QColor accent{0xC0, 0x26, 0xD3};
  static inline const QColor error{0xE1, 0x1D, 0x48};
  static inline const QColor success{0x10, 0xB9, 0x81};
  static inline const QColor warning{0xF5, 0x9E, 0x0B};
  static inline const QColor info{0x3B, 0x82, 0xF6};
  static inline const QColor sky{0x0E, 0xA5, 0xE9};
  static inline const QColor noteBackground{0xFE, 0xF9, 0xC3};
  static inline const QColor slate{0x47, 0x55, 0x69};
  static inline const QColor text{0x0F, 0x17, 0x2A};
  static inline const QColor secondaryText{0x64, 0x74, 0x8B};
  static inline const QColor mutedText{0x94, 0xA3, 0xB8};
  static inline const QColor pageBackground{0xF1, 0xF5, 0xF9};
  static inline const QColor surface{Qt::white};
  static inline const QColor border{0xE2, 0xE8, 0xF0};
  static inline const QColor divider{0xEE, 0xEE, 0xEE};
  static inline const QColor fieldBorder{0xE0, 0xE0, 0xE0};
  static inline const QColor onContainer{0x53, 0x22, 0x9E};
  static inline const QColor primaryContainer{0xB3, 0x8A, 0xFF, 50};
  static inline const QColor secondaryContainer{0xE8, 0x79, 0xF9, 40};
  // The plain picture of the sample product card in the till display settings.
  static inline const QColor samplePicture{0x4A, 0x90, 0xD0};
  static inline const QColor pink{0xEC, 0x48, 0x99};
  static inline const QColor lavender{0xDD, 0xD6, 0xFE};
  static inline const QColor teal{0x14, 0xB8, 0xA6};
  static inline const QColor indigo{0x63, 0x66, 0xF1};
};

}  // namespace zivora
