#pragma once
// A picture drawn from an SVG resource, scaled to the room it gets with its proportions kept:
// sharp at any screen scaling, where a fixed bitmap would blur.
#include <QWidget>

class QSvgRenderer;

class TSvgPicture : public QWidget {
    Q_OBJECT
public:
    // `resource`: a picture of UiPictures; `description`: what a screen reader says of it, also
    // its tooltip.
    TSvgPicture(const QString &resource, const QString &description, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer *FRenderer;
};
