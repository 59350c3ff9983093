/*
 * Builds the restore table from the differences and reports which items stay ticked. The
 * constructor adds one top-level row per difference and appends that item to FRowItems in the same
 * order, so table row i and FRowItems[i] name the same item, and TickedItems relies on this. Value
 * rows come from splitting the device and file strings on ", ". Each item change re-runs
 * UpdateWriteButton, and the Write handler collects the ticks before it closes the dialog and
 * emits them.
 */
#include "BackupDiffDialog.h"

#include "uMR_ExchangeItems.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using enum TScanReq;

// What an item means to the operator, as every message names it: every item a copy keeps has
// a label (uMR_ExchangeItems.cpp).
QString ItemLabel(TScanReq item)
{
    return QString::fromUtf8(ExchangeItem(item)->Label);
}

// The names of an item's values, in the order of its set sentence, with their units; none for
// an item of one value, which its own row shows.
QStringList ValueNames(TScanReq item)
{
    QStringList names;
    // Null entries are skipped, so the list holds only the names an item actually has.
    for (const char *name : ExchangeItem(item)->ValueNames)
        if (name)
            names << QString::fromUtf8(name);
    return names;
}

// An item's values as the difference lists them: a sentence field holds no comma, so the list
// splits back exactly.
QStringList Values(const QString &joined)
{
    // E.g. "12, 34" gives {"12", "34"}. An empty string gives one empty entry, not an empty list.
    return joined.split(QStringLiteral(", "));
}

} // namespace

TBackupDiffDialog::TBackupDiffDialog(const TConfigBackup &file, const QList<TConfigDifference> &differences,
                                     QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Dialog_ConfigRestore"));
    setWindowTitle(QString::fromLatin1(Title));
    // Blocks only its parent window and frees itself once closed.
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setMaximumWidth(960);

    auto *source = new QLabel(QStringLiteral("Copy of %1 %2 (firmware %3), taken %4 UTC.")
                                  .arg(file.DeviceModel, file.SerialNumber, file.FirmwareVersion,
                                       file.Date.toString(QStringLiteral("yyyy-MM-dd hh:mm"))),
                              this);
    source->setWordWrap(true);

    // One row per item with its tick; below it one row per value, those that differ in bold.
    FTable = new QTreeWidget(this);
    FTable->setObjectName(QStringLiteral("Table_ConfigRestore"));
    FTable->setAccessibleName(QStringLiteral("Differences between device and file"));
    FTable->setColumnCount(3);
    FTable->setHeaderLabels(
        {QStringLiteral("Item"), QStringLiteral("Device value"), QStringLiteral("File value")});
    FTable->setSelectionMode(QAbstractItemView::NoSelection);
    FTable->setItemsExpandable(false);
    FTable->setRootIsDecorated(false);
    FTable->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FTable->header()->setStretchLastSection(true);
    // An empty device value means the item was not read. Its cells then show this text and nothing
    // is bolded, because there is nothing to compare.
    const QString notRead = QStringLiteral("(not read)");
    for (const TConfigDifference &d : differences) {
        auto *item = new QTreeWidgetItem(FTable, {ItemLabel(d.Item)});
        // The MMSI row gets the note added to its label and no checkable flag, so it shows no tick
        // box and TickedItems skips it.
        if (d.Item == REQ_MMSI) {
            item->setText(0, item->text(0) + QStringLiteral(" (") + QLatin1String(MmsiNote) + u')');
            item->setFlags(Qt::ItemIsEnabled);
        } else {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Checked);
        }
        const QStringList names = ValueNames(d.Item);
        const QStringList onDevice = Values(d.DeviceValue);
        const QStringList inFile = Values(d.FileValue);
        // QStringList::value returns an empty string past the end, so a shorter device list shows
        // blanks that count as differing. E.g. device "1, 2" and file "1, 3" make the second row
        // bold in both columns.
        const auto valueRow = [&](QTreeWidgetItem *row, qsizetype i) {
            row->setText(1, d.DeviceValue.isEmpty() ? notRead : onDevice.value(i));
            row->setText(2, inFile.value(i));
            if (!d.DeviceValue.isEmpty() && onDevice.value(i) != inFile.value(i))
                for (int column : {1, 2}) {
                    QFont bold = row->font(column);
                    bold.setBold(true);
                    row->setFont(column, bold);
                }
        };
        // An unnamed single value sits on the item's own row. Otherwise there is one child row per
        // file value, captioned from names or "Value n". E.g. 3 values and 2 names make the third
        // row "Value 3".
        if (names.isEmpty() && inFile.size() == 1) {
            valueRow(item, 0);
        } else {
            for (qsizetype i = 0; i < inFile.size(); ++i) {
                auto *row =
                    new QTreeWidgetItem(item, {names.value(i, QStringLiteral("Value %1").arg(i + 1))});
                row->setFlags(Qt::ItemIsEnabled);
                valueRow(row, i);
            }
        }
        // Grows in step with the top-level rows, which keeps the row-to-item mapping.
        FRowItems << d.Item;
    }
    // With expanding turned off, this keeps every value row permanently visible.
    FTable->expandAll();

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

    // Connected only after the table is filled, so building it fires nothing. From here on each
    // tick toggle updates the button.
    connect(FTable, &QTreeWidget::itemChanged, this, &TBackupDiffDialog::UpdateWriteButton);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The ticks are read while the table still exists, before accept closes the dialog. The signal
    // then starts the write with the dialog already gone.
    connect(FWrite, &QPushButton::clicked, this, [this] {
        const QList<TScanReq> items = TickedItems();
        accept();
        emit WriteRequested(items);
    });
    // All rows start ticked, but if the MMSI is the only difference nothing can be ticked and
    // Write stays disabled.
    UpdateWriteButton();
}

QList<TScanReq> TBackupDiffDialog::TickedItems() const
{
    QList<TScanReq> items;
    // topLevelItem(row) matches FRowItems[row] because both were filled in the same order.
    for (int row = 0; row < FRowItems.size(); ++row) {
        const QTreeWidgetItem *item = FTable->topLevelItem(row);
        if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState(0) == Qt::Checked)
            items << FRowItems[row];
    }
    return items;
}

void TBackupDiffDialog::UpdateWriteButton()
{
    FWrite->setEnabled(!TickedItems().isEmpty());
}
