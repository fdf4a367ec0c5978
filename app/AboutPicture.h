#pragma once

// The About dialog's pictures, drawn at a label's size: from SVG through Qt Svg, or on
// Windows (no Qt Svg there) from the PNG the build drew under the same resource name.
// One file per platform (AboutPicturePosix.cpp, AboutPictureWindows.cpp).

#include <QPixmap>
#include <QSize>
#include <QString>

/// aResource drawn to fill aSize device-independent pixels at aRatio device pixels each.
QPixmap DrawAboutPicture(const QString &aResource, QSize aSize, qreal aRatio);
