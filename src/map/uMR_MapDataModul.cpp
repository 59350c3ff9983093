/*
 * Renders the map's marker symbols from SVG resources and keeps one pixmap per style. The
 * constructor registers the library's resources, then renders one picture per direction for the
 * still and the moving ship, plus the two SART pictures. Picture looks a style up by a packed
 * integer key and renders it on the first request through Render. Render picks the base image by
 * picture kind and direction, scales it to the style's size, and then outlines it for a target or
 * blackens it for the own ship. The cache is mutable, so Picture can stay const.
 */
#include "uMR_MapDataModul.h"

#include <QPainter>
#include <QSvgRenderer>
#include <mutex>

// The resources live in this static library; register them once before the first use.
static void InitMapResources()
{
    static std::once_flag once;
    // Q_INIT_RESOURCE must run before any ":/map/" path is opened. call_once keeps it to one
    // registration, however many modules are built.
    std::call_once(once, [] { Q_INIT_RESOURCE(map); });
}

namespace {
QImage RenderSvg(const QString &path, int pixels)
{
    // The image is filled transparent so that only the SVG's shapes leave alpha. The renderer
    // stretches the SVG over the whole square.
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

QList<QImage> Directions(const QString &path, int pixels)
{
    // Rendered at twice the size and turned, so the turned edges stay smooth.
    const QImage north = RenderSvg(path, pixels * 2);
    QList<QImage> list;
    for (int i = 0; i < MarkerStyle::Directions; ++i) {
        QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.translate(pixels / 2.0, pixels / 2.0);
        // Index i is turned i × 10 degrees clockwise on screen, since Qt's rotate turns clockwise
        // with y pointing down.
        painter.rotate(i * 10.0);
        painter.scale(0.5, 0.5);
        // In the halved coordinates the double-size image spans -pixels to +pixels around the
        // centre, which is exactly the output square. For example, with 50 pixels a 100-pixel
        // source is drawn as 50 pixels around (25, 25).
        painter.drawImage(QPointF(-pixels, -pixels), north);
        list.append(image);
    }
    return list;
}

// A light edge one pixel wide around a symbol, so that a target drawn over another one, or over
// land, keeps its shape.
QImage WithOutline(const QImage &symbol)
{
    QImage edge = symbol;
    {
        QPainter painter(&edge);
        // SourceIn keeps each pixel's alpha and replaces its colour, which gives a near-white
        // silhouette of the symbol.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(edge.rect(), QColor(255, 255, 255, 230));
    }
    QImage out(symbol.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    // Drawing the silhouette at the eight neighbouring offsets widens it by one pixel in every
    // direction. The symbol drawn on top leaves only that rim showing.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy)
                painter.drawImage(QPoint(dx, dy), edge);
    painter.drawImage(QPoint(0, 0), symbol);
    return out;
}

int Key(const TMarkerStyle &style)
{
    // The picture kind goes above bit 16, the direction into bits 8 to 15, and the own flag into
    // bit 0.
    return (int(style.Picture) << 16) | (style.Direction << 8) | (style.Own ? 1 : 0);
}
} // namespace

TDataModule1::TDataModule1()
{
    InitMapResources();
    FImageList_Ship = Directions(QStringLiteral(":/map/ship.svg"), MarkerStyle::ShipPixels);
    FImageList_ShipMove = Directions(QStringLiteral(":/map/ship_move.svg"), MarkerStyle::ShipMovePixels);
    FImageList_SART = {RenderSvg(QStringLiteral(":/map/sart_active.svg"), MarkerStyle::SartPixels),
                       RenderSvg(QStringLiteral(":/map/sart_test.svg"), MarkerStyle::SartPixels)};
}

const QPixmap &TDataModule1::Picture(const TMarkerStyle &style) const
{
    const int key = Key(style);
    auto found = FPictures.find(key);
    // The first request for a key renders and stores the pixmap; later requests reuse the stored
    // one.
    if (found == FPictures.end())
        found = FPictures.insert(key, QPixmap::fromImage(Render(style)));
    return *found;
}

QImage TDataModule1::Render(const TMarkerStyle &style) const
{
    QImage source;
    switch (style.Picture) {
    // value() returns an empty image for an index outside the list, and that image scales to
    // another empty one rather than failing.
    case TMarkerPicture::Ship: source = FImageList_Ship.value(style.Direction); break;
    case TMarkerPicture::ShipMove: source = FImageList_ShipMove.value(style.Direction); break;
    case TMarkerPicture::SartActive: source = FImageList_SART.value(0); break;
    case TMarkerPicture::SartTest: source = FImageList_SART.value(1); break;
    }
    // The image is scaled from the pre-rendered size to the style's size. The conversion makes the
    // composition below work on premultiplied pixels.
    QImage image = source.scaled(style.Pixels, style.Pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!style.Own)
        return WithOutline(image);
    // Black wherever the symbol is opaque; the edges keep their partial cover.
    QPainter painter(&image);
    // SourceIn with black turns every covered pixel black while keeping its alpha.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), Qt::black);
    painter.end();
    return image;
}
