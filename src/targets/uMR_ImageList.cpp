/*
 * Renders each SVG resource once per requested device-pixel scale at a fixed logical width. It
 * keeps one image per path and scale and returns them by picture index and scale.
 */
#include "uMR_ImageList.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace {
QImage Render(QSvgRenderer &renderer, int width, int scale)
{
    const QSizeF natural = renderer.viewBoxF().size();
    const int pixels = width * scale;
    // Height keeps the view box's proportions: width 50 at scale 2 with a 640 by 480 box gives 100
    // by 75 pixels. A zero-width box gives a square.
    const int height =
        natural.width() > 0 ? int(std::lround(pixels * natural.height() / natural.width())) : pixels;
    QImage image(pixels, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    image.setDevicePixelRatio(scale);
    return image;
}
} // namespace

TImageList::TImageList(const QStringList &resourcePaths, int width, const QList<int> &scales)
    : FScales(scales)
{
    for (const QString &path : resourcePaths) {
        QSvgRenderer renderer(path);
        QList<QImage> sizes;
        for (const int scale : scales)
            sizes.append(renderer.isValid() ? Render(renderer, width, scale) : QImage());
        FImages.append(sizes);
    }
}

QImage TImageList::Image(qsizetype index, int scale) const
{
    const qsizetype slot = FScales.indexOf(scale);
    // An unknown index, or a scale that was not rendered such as 3, returns a null image.
    if (index < 0 || index >= FImages.size() || slot < 0)
        return {};
    return FImages[index][slot];
}
