// Reading a label preview card back by its pixels: where the text ink lies.
#pragma once

#include <QImage>
#include <QList>
#include <QRect>

#include <utility>

namespace CardCheck {

// Whether any pixel of area is text ink (dark).
inline bool inkIn(const QImage &image, const QRect &area)
{
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

// The rows of image that hold ink, as bands [top, bottom].
inline QList<std::pair<int, int>> inkBands(const QImage &image)
{
    QList<std::pair<int, int>> bands;
    for (int y = 0; y < image.height(); ++y) {
        if (!inkIn(image, QRect(0, y, image.width(), 1)))
            continue;
        if (!bands.isEmpty() && bands.last().second == y - 1)
            bands.last().second = y;
        else
            bands.append({y, y});
    }
    return bands;
}

} // namespace CardCheck
