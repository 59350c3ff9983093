#pragma once
// A fixed list of pictures rendered from SVG resources at a base size and, where asked, at
// twice that size for high-density screens.
#include <QImage>
#include <QList>
#include <QSize>
#include <QStringList>

class TImageList {
public:
    // Every picture is rendered `width` pixels wide at each scale in `scales` (1 and/or 2);
    // the height follows the picture's aspect.
    TImageList(const QStringList &resourcePaths, int width, const QList<int> &scales);

    qsizetype Count() const { return FImages.size(); }
    // The picture at `index` for `scale`, null when either is unknown. Scale-2 pictures carry
    // a device pixel ratio of 2.
    QImage Image(qsizetype index, int scale = 1) const;

private:
    QList<int> FScales;
    QList<QList<QImage>> FImages; // [index][position of the scale in FScales]
};
