/*
 * Shows how a configuration backup file differs from the device in a three-column table with one
 * row for each difference, and lets the operator tick which items to write back. FRowItems holds
 * each row's item at the row's own index, so TickedItems can map tick boxes back to items. The
 * MMSI row has no tick box and so never reaches the write list. Write is enabled only while at
 * least one item is ticked; clicking it closes the dialog and then emits WriteRequested with the
 * ticked items.
 */
#include "BackupDiffDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using enum TScanReq;

// What an item means to the operator, with the units its values are in.
QString ItemLabel(TScanReq item)
{
    // Every item named here gets a label with its units; any other item falls back to the backup's
    // own item name.
    switch (item) {
    case REQ_SSD: return QStringLiteral("Call sign, ship name, antenna A, B, C, D");
    case REQ_VSD: return QStringLiteral("Vessel type");
    case REQ_MMSI: return QStringLiteral("MMSI");
    case REQ_GPS: return QStringLiteral("GNSS sentences per output");
    case REQ_CPA: return QStringLiteral("CPA alarm (1/100 nm, minutes, on)");
    case REQ_ANCHOR: return QStringLiteral("Anchor alarm (radius m, on)");
    case REQ_NMEA1: return QStringLiteral("NMEA 1 baud rate and routing");
    case REQ_NMEA2: return QStringLiteral("NMEA 2 baud rate and routing");
    case REQ_MUX: return QStringLiteral("NMEA 3 baud rate and routing");
    case REQ_USB: return QStringLiteral("USB input routing");
    case REQ_WIFI: return QStringLiteral("WiFi input routing");
    case REQ_AIS: return QStringLiteral("AIS data routing");
    case REQ_ALM: return QStringLiteral("Alarm on plotter (0: on)");
    case REQ_NDFILT: return QStringLiteral("AIS distance filters");
    case REQ_SD: return QStringLiteral("Flash memory use");
    case REQ_LOG: return QStringLiteral("Data logging");
    case REQ_SIL: return QStringLiteral("Transmitter silenced");
    case REQ_SAIS: return QStringLiteral("Long-range AIS");
    default: return ConfigBackup::ItemName(item);
    }
}

} // namespace

TBackupDiffDialog::TBackupDiffDialog(const TConfigBackup &file, const QList<TConfigDifference> &differences,
                                     QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Dialog_ConfigRestore"));
    setWindowTitle(QString::fromLatin1(Title));
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setMaximumWidth(960);

    auto *source = new QLabel(QStringLiteral("Copy of %1 %2 (firmware %3), taken %4 UTC.")
                                  .arg(file.DeviceModel, file.SerialNumber, file.FirmwareVersion,
                                       file.Date.toString(QStringLiteral("yyyy-MM-dd hh:mm"))),
                              this);
    source->setWordWrap(true);

    // Rows are sized to the difference list up front; each row is then filled at the same index in
    // the loop below.
    FTable = new QTableWidget(int(differences.size()), 3, this);
    FTable->setObjectName(QStringLiteral("Table_ConfigRestore"));
    FTable->setAccessibleName(QStringLiteral("Differences between device and file"));
    FTable->setHorizontalHeaderLabels(
        {QStringLiteral("Item"), QStringLiteral("Device value"), QStringLiteral("File value")});
    FTable->verticalHeader()->hide();
    FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTable->setSelectionMode(QAbstractItemView::NoSelection);
    FTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FTable->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < differences.size(); ++row) {
        const TConfigDifference &d = differences[row];
        auto *item = new QTableWidgetItem(ItemLabel(d.Item));
        // The MMSI row is only enabled, not checkable, so it is shown with its note but
        // TickedItems always skips it.
        if (d.Item == REQ_MMSI) {
            item->setText(item->text() + QStringLiteral(" (") + QLatin1String(MmsiNote) + u')');
            item->setFlags(Qt::ItemIsEnabled);
        } else {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
        FTable->setItem(row, 0, item);
        FTable->setItem(
            row, 1,
            new QTableWidgetItem(d.DeviceValue.isEmpty() ? QStringLiteral("(not read)") : d.DeviceValue));
        FTable->setItem(row, 2, new QTableWidgetItem(d.FileValue));
        // The row's item is appended in row order, keeping FRowItems[row] in step with table row
        // `row`; TickedItems relies on this.
        FRowItems << d.Item;
    }

    FWrite = new QPushButton(QStringLiteral("Write"), this);
    FWrite->setObjectName(QStringLiteral("Button_ConfigRestore_Write"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Button_ConfigRestore_Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FWrite);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(source);
    layout->addWidget(FTable);
    layout->addLayout(buttons);
    resize(760, 420);

    // Connected only after the rows are filled, so building the table does not call
    // UpdateWriteButton once per item; each later tick change does.
    connect(FTable, &QTableWidget::itemChanged, this, &TBackupDiffDialog::UpdateWriteButton);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FWrite, &QPushButton::clicked, this, [this] {
        // The ticks are read before accept() closes the dialog, so the emitted list matches what
        // was ticked when Write was clicked.
        const QList<TScanReq> items = TickedItems();
        accept();
        emit WriteRequested(items);
    });
    // Sets the starting state: with no differences, or with only the MMSI row, nothing is ticked
    // and Write starts disabled.
    UpdateWriteButton();
}

QList<TScanReq> TBackupDiffDialog::TickedItems() const
{
    QList<TScanReq> items;
    // The checkable flag is tested as well as the state, so a row without a tick box never counts
    // as ticked, whatever checkState reports for it.
    for (int row = 0; row < FRowItems.size(); ++row)
        if ((FTable->item(row, 0)->flags() & Qt::ItemIsUserCheckable) &&
            FTable->item(row, 0)->checkState() == Qt::Checked)
            items << FRowItems[row];
    return items;
}

void TBackupDiffDialog::UpdateWriteButton()
{
    FWrite->setEnabled(!TickedItems().isEmpty());
}
