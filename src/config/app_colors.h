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
  // Also the palette's colour for disabled texts and the handle colour passed to the scroll bar
  // style.
  static inline const QColor mutedText{0x94, 0xA3, 0xB8};
  static inline const QColor pageBackground{0xF1, 0xF5, 0xF9};
  static inline const QColor surface{Qt::white};
  static inline const QColor border{0xE2, 0xE8, 0xF0};
  static inline const QColor divider{0xEE, 0xEE, 0xEE};
  static inline const QColor fieldBorder{0xE0, 0xE0, 0xE0};
  static inline const QColor onContainer{0x53, 0x22, 0x9E};
  // The fourth number is the alpha out of 255, so 50 lets about four fifths of the background
  // through. The checked button of the bottom navigation repeats this colour as rgba(179, 138,
  // 255, 50).
  static inline const QColor primaryContainer{0xB3, 0x8A, 0xFF, 50};
  static inline const QColor secondaryContainer{0xE8, 0x79, 0xF9, 40};
  // The plain picture of the sample product card in the till display settings.
  static inline const QColor samplePicture{0x4A, 0x90, 0xD0};
  static inline const QColor pink{0xEC, 0x48, 0x99};
  static inline const QColor lavender{0xDD, 0xD6, 0xFE};
  // The statuses of the online shop's orders, from the standard Material palette.
  static inline const QColor materialOrange{0xFF, 0x98, 0x00};
  static inline const QColor materialBlue{0x21, 0x96, 0xF3};
  static inline const QColor materialIndigo{0x3F, 0x51, 0xB5};
  static inline const QColor materialPurple{0x9C, 0x27, 0xB0};
  static inline const QColor materialCyan{0x00, 0xBC, 0xD4};
  static inline const QColor materialGreen{0x4C, 0xAF, 0x50};
  static inline const QColor materialAmber{0xFF, 0xC1, 0x07};
  static inline const QColor materialRed{0xF4, 0x43, 0x36};
  static inline const QColor materialGrey{0x9E, 0x9E, 0x9E};
  static inline const QColor teal{0x14, 0xB8, 0xA6};
  static inline const QColor indigo{0x63, 0x66, 0xF1};
};

}  // namespace zivora
