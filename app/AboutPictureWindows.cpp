#include "AboutPicture.h"

#include <QImage>

QPixmap DrawAboutPicture(const QString &aResource, QSize aSize, qreal aRatio)
{
    // The resource holds a PNG drawn at twice the designed size.
    const QImage image(aResource);
    QPixmap pixmap =
        QPixmap::fromImage(image.scaled(aSize * aRatio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(aRatio);
    return pixmap;
}
