#pragma once
// "Record session" on the Connection page: while checked, every line the tap reports goes to a
// new file in an owner-only folder of this user (a link or someone else's folder is refused).
// The label beside it says where, or why the recording ended or did not start.
#include "SessionRecorder.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class TLineTap;

class TSessionRecordSwitch : public QWidget {
    Q_OBJECT
public:
    // Recordings go to `folder` (created owner-only when the first one starts).
    TSessionRecordSwitch(TLineTap &tap, QString folder, QWidget *parent = nullptr);

private:
    void Toggle(bool on);
    void Stopped(const QString &reason);
    void ShowText(const QString &text);

    QString FFolder;
    TSessionRecorder FRecorder;
    QCheckBox *FSwitch;
    QLabel *FState;
};
