/*
 * Draws an SVG resource centred in the widget at the largest size that keeps its proportions; the
 * SVG's own size is the size hint, and half of it the minimum.
 */
#include "SvgPicture.h"

#include "UiPictures.h"

#include <QPainter>
#include <QSvgRenderer>

TSvgPicture::TSvgPicture(const QString &resource, const QString &description, QWidget *parent)
    : QWidget(parent)
{
    // Runs before the renderer opens the path, so that the resource is registered when it is
    // looked up.
    UiPictures::Load();
    FRenderer = new QSvgRenderer(resource, this);
    setAccessibleName(description);
    setToolTip(description);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Small enough for the minimum window, large enough to read its letters.
    setMinimumSize(sizeHint() / 2);
}

QSize TSvgPicture::sizeHint() const
{
    return FRenderer->defaultSize();
}

void TSvgPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QSizeF size = FRenderer->defaultSize();
    size.scale(QSizeF(rect().size()), Qt::KeepAspectRatio);
    const QPointF topLeft((width() - size.width()) / 2, (height() - size.height()) / 2);
    FRenderer->render(&painter, QRectF(topLeft, size));
}
