#pragma once
// The start page (MainTab_Start): shown at start and whenever no device has been read out.
#include <QLabel>

class TPageStart : public QLabel {
    Q_OBJECT
public:
    explicit TPageStart(QWidget *parent = nullptr) : QLabel(parent)
    {
        setObjectName(QStringLiteral("MainTab_Start"));
        setAlignment(Qt::AlignCenter);
        setText(QStringLiteral("Marivo Programming Tool"));
        QFont f = font();
        f.setPointSize(20);
        setFont(f);
    }
};
