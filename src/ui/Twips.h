#pragma once

// The windows are laid out in twips, 1/1440 inch: 15 twips make one device-independent pixel at
// 96 dots per inch. Qt scales those pixels for screens of other densities.

#include <QRect>

namespace tresvane {

inline constexpr int TwipsPerPixel = 15;

// To the nearest pixel.
constexpr int Px(int twips) { return (twips + TwipsPerPixel / 2) / TwipsPerPixel; }

// A control's place given as left, top, width, height in twips.
inline QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(Px(left), Px(top), Px(width), Px(height));
}

}  // namespace tresvane
