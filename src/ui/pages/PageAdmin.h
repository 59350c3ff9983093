#pragma once
// "Admin" (MainTab_Admin): empty; its button is hidden.
#include <QWidget>

class TPageAdmin : public QWidget {
    Q_OBJECT
public:
    explicit TPageAdmin(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("MainTab_Admin"));
    }
};
