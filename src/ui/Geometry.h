// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Places and sizes are given in twips (1/1440 inch). Fifteen twips make one logical
// pixel; Qt's high-DPI scaling turns logical pixels into device pixels.
namespace ui {

constexpr int px(int twips) {
    return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15);
}

constexpr QRect twRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

constexpr QSize twSize(int width, int height) {
    return QSize(px(width), px(height));
}

constexpr QPoint twPoint(int left, int top) {
    return QPoint(px(left), px(top));
}

} // namespace ui
