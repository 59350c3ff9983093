#pragma once
// Diagnostics "Monitor": the lines on the link in both directions as they pass, with a
// filter by sentence type, pause and copy. Lines are shown in batches on a timer, so a flood
// of received lines costs the window at most one append per refresh.
#include "NmeaMonitorFeed.h"

#include <QTimer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TPageNmeaMonitor : public QWidget {
    Q_OBJECT
public:
    static constexpr int RefreshMs = 200;

    explicit TPageNmeaMonitor(QWidget *parent = nullptr);

    // One line from the tap.
    void Add(const TTappedLine &line);

private:
    void Refresh();
    void Rebuild();
    void Copy();

    TNmeaMonitorFeed FFeed;
    QTimer FRefresh;
    QLineEdit *FFilter;
    QCheckBox *FPause;
    QPushButton *FCopy;
    QLabel *FDropped;
    QPlainTextEdit *FView;
};
