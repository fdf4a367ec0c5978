/*
 * Renders the SVG resource onto a transparent pixmap sized in device pixels.
 */
#include "AboutPicture.h"

#include <QPainter>
#include <QSvgRenderer>

QPixmap DrawAboutPicture(const QString &aResource, QSize aSize, qreal aRatio)
{
    QPixmap pixmap(aSize * aRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(aResource);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    // Lets the pixmap show at aSize logical pixels.
    pixmap.setDevicePixelRatio(aRatio);
    return pixmap;
}
