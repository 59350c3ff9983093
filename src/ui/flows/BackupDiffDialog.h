#pragma once
// The table a restore shows before it writes anything: each item whose values in the file differ
// from the device's, with a tick box (all ticked) and below it each value on the device and in
// the file, one row each. "Write" hands over the ticked
// items. The MMSI is shown but cannot be ticked: a restore never changes a vessel's identity.
#include "ConfigBackup.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

class TBackupDiffDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr auto Title = "Restore device configuration";
    static constexpr auto MmsiNote = "never written by a restore: enter it on Basic Setup";

    TBackupDiffDialog(const TConfigBackup &file, const QList<TConfigDifference> &differences,
                      QWidget *parent);

    // The ticked items, in the table's order.
    QList<TScanReq> TickedItems() const;

signals:
    void WriteRequested(const QList<TScanReq> &items);

private:
    void UpdateWriteButton();

    QTreeWidget *FTable;
    QPushButton *FWrite;
    QList<TScanReq> FRowItems;
};
