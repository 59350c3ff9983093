/*
 * The Interfaces sub-page keeps two routing grid models: FModel, which the table shows and the
 * operator switches, and FDeviceGrid, which only device replies set. Each reply (ShowOutput,
 * ShowGps, ShowDistanceFilter) first stores its record in FDevice, then updates the lists and both
 * grids, and EditedByUser shows Save while FModel differs from FDeviceGrid or a baud or filter
 * list differs from FDevice. The kRows table ties each routing reply type to its device record,
 * grid row, settings setter and baud rule. A save or the factory reset goes through WriteAndSave,
 * which writes filters, routing and GPS into the settings model under the status lock and then
 * asks the host to start the save job.
 */
#include "PageInterfaces.h"

#include "PageContext.h"
#include "uMR_ExchangeItems.h"
#include "uMR_ExchangeTiming.h"

#include "DistanceFilter.h"
#include "RoutingGridModel.h"
#include "Unit_SVOX.h"
#include "uMR_SettingWire.h"

#include <QAccessible>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMutexLocker>
#include <QPushButton>
#include <QRecursiveMutex>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>

namespace {

using G = TRoutingGridModel;

// One row of the grid per routing reply: where the device's record is kept, where the row goes
// in the settings model, and its baud rate (from a list, fixed, or as the device reported it).
struct TRowSpec {
    // The reply type ShowOutput matches; each type appears once in kRows and the search stops at
    // the first match.
    TNMEA_Typ Typ;
    int Row;
    // Member of the device record holding this port's last reply: ShowOutput writes it,
    // DiscardEdits and WriteAndSave start from it.
    TNMEA_OUTPUT TNMEA_SVOX_Interface::*Device;
    // Settings-model setter that receives this row's output on save.
    void (TSVOX_Setting::*Store)(const TSVOX_OUTPUT &);
    int BaudList; // index into the three baud lists, -1 for none
    // Rate written on save for a row without a list; nullopt keeps the rate the device reported.
    std::optional<TSVOX_BAUDRATE> Baud;
};

// NMEA 1 to 3 (nmMUX is the third) take their rates from lists 0 to 2, USB and WiFi are always
// saved at a fixed rate, and AIS keeps whatever rate the device reported.
const TRowSpec kRows[] = {
    {TNMEA_Typ::nmNMEA1, G::RowNMEA1, &TNMEA_SVOX_Interface::NMEA1_Output, &TSVOX_Setting::SetNMEA1_Output, 0,
     std::nullopt},
    {TNMEA_Typ::nmNMEA2, G::RowNMEA2, &TNMEA_SVOX_Interface::NMEA2_Output, &TSVOX_Setting::SetNMEA2_Output, 1,
     std::nullopt},
    {TNMEA_Typ::nmMUX, G::RowNMEA3, &TNMEA_SVOX_Interface::NMEA3_Output, &TSVOX_Setting::SetNMEA3_Output, 2,
     std::nullopt},
    {TNMEA_Typ::nmUSB, G::RowUSB, &TNMEA_SVOX_Interface::USB_Output, &TSVOX_Setting::SetUSB_Output, -1,
     TSVOX_BAUDRATE::baud115200},
    {TNMEA_Typ::nmWIFI_CONF, G::RowWiFi, &TNMEA_SVOX_Interface::WIFI_Output, &TSVOX_Setting::SetWIFI_Output,
     -1, TSVOX_BAUDRATE::baud38400},
    {TNMEA_Typ::nmAIS_CONF, G::RowAIS, &TNMEA_SVOX_Interface::AIS_Output, &TSVOX_Setting::SetAIS_Output, -1,
     std::nullopt},
};

// A list entry's index is cast to and from TSVOX_BAUDRATE throughout the page, so this order must
// match that enum's values.
const char *const kBaudRates[] = {"4800", "38400", "115200"};

QComboBox *MakeList(const char *name, QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    return list;
}

// The list entry a device limit selects; -1 for none.
int EntryOfLimit(int32_t limit)
{
    // NoEntry becomes -1 so the result can go straight to setCurrentIndex, which shows no entry
    // for -1, and be compared with currentIndex, which is -1 when nothing is selected.
    const int32_t index = DistanceFilter::IndexOfLimit(limit);
    return index == DistanceFilter::NoEntry ? -1 : index;
}

void ShowFilterEntry(QComboBox *list, int32_t limit)
{
    list->setCurrentIndex(EntryOfLimit(limit));
}

// The limit and enable flag a filter list stands for. A list still on the entry that the device's
// own filter shows keeps that filter as it is: the entry alone cannot tell a switched-off filter
// or a limit between two entries, and a save must not change a filter the operator left alone.
DistanceFilter::TLimit FilterOfList(const QComboBox *list, int32_t deviceLimit, bool deviceEnabled,
                                    bool keepUntouched)
{
    // No selection (-1) is turned into NoEntry so it is compared and converted like any other
    // index.
    const int32_t index = list->currentIndex() < 0 ? DistanceFilter::NoEntry : list->currentIndex();
    // Example: whatever entry IndexOfLimit gives for the device's limit, a list still on that
    // entry returns the device's exact limit and enable flag rather than the entry's own values.
    if (keepUntouched && index == DistanceFilter::IndexOfLimit(deviceLimit))
        return {deviceLimit, deviceEnabled};
    // Otherwise the entry's limit and flag as LimitOfIndex defines them; the factory reset always
    // takes this path.
    return DistanceFilter::LimitOfIndex(index);
}

// The routing cells carry their state as Qt::CheckStateRole for a screen reader; the grid shows
// it as the check mark of the cell's text, without a check box beside it.
class TCheckMarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The base call sets the check indicator because the cells carry CheckStateRole; clearing
        // it afterwards keeps the role for assistive technology but draws no box.
        option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
    }
};

// Tells a screen reader that the operator switched the cell at `index`.
void AnnounceSwitched(QTableView *grid, const QModelIndex &index)
{
    // With no assistive technology listening there is no one to tell, and the lookups below are
    // skipped.
    if (!QAccessible::isActive())
        return;
    // Each lookup can yield null (no accessible view, no table interface, no cell at that
    // position); any missing link ends the method without an event.
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(grid);
    QAccessibleTableInterface *table = view ? view->tableInterface() : nullptr;
    QAccessibleInterface *cell = table ? table->cellAt(index.row(), index.column()) : nullptr;
    if (!cell)
        return;
    // The state set names which states changed, not their new values, so only the checked flag is
    // marked.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(cell, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace

TPageInterfaces::TPageInterfaces(IPageContext &host, TSVOX_Setting &settings, TNMEA_SVOX_Interface &device,
                                 QRecursiveMutex &statusLock, QWidget *parent)
    : QWidget(parent), FHost(host), FSettings(settings), FDevice(device), FStatusLock(statusLock)
{
    setObjectName(QStringLiteral("Layout_SetupInterfaces"));
    FModel = new TRoutingGridModel(this);
    // Never shown: it holds the cells as the replies last set them, for HasUnsavedEdits to compare
    // with FModel.
    FDeviceGrid = new TRoutingGridModel(this);
    FGrid = new QTableView(this);
    FGrid->setObjectName(QStringLiteral("StringGrid_SetupInterfaces_IO"));
    FGrid->setModel(FModel);
    FGrid->setItemDelegate(new TCheckMarkDelegate(FGrid));
    FGrid->verticalHeader()->hide();
    FGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    FGrid->setColumnHidden(1, true);
    FGrid->setColumnHidden(2, true);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells change only through CellClick, from a mouse click or from Space, never through an
    // editor.
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    FGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    FGrid->installEventFilter(this);
    FGrid->setAccessibleName(QStringLiteral("Routing of the interfaces"));
    FGrid->setAccessibleDescription(QStringLiteral("Space switches the routing of the current cell"));

    // Row 7: the filter of the NMEA 0183 outputs under their three columns, the filter of USB,
    // WiFi and NMEA 2000 under the other three.
    FFilterNMEA = MakeList("ComboBox_DFilt_NMEA", this);
    FFilterOther = MakeList("ComboBox_DFilt_USB_WiFi_N2K", this);
    FFilterNMEA->setAccessibleName(QStringLiteral("Distance filter of NMEA 1 to 3"));
    FFilterOther->setAccessibleName(QStringLiteral("Distance filter of USB, WiFi and NMEA 2000"));
    // Each filter list spans three columns of the filter row, one from ColNMEA1 and one from
    // ColN2K, sitting over the first model cell of its span.
    FGrid->setSpan(G::RowFilter, G::ColNMEA1, 1, 3);
    FGrid->setSpan(G::RowFilter, G::ColN2K, 1, 3);
    FGrid->setIndexWidget(FModel->index(G::RowFilter, G::ColNMEA1), FFilterNMEA);
    FGrid->setIndexWidget(FModel->index(G::RowFilter, G::ColN2K), FFilterOther);

    static const char *const baudNames[3] = {"ComboBox_SetupInterfaces_IO1", "ComboBox_SetupInterfaces_IO2",
                                             "ComboBox_SetupInterfaces_IO3"};
    auto *bauds = new QGridLayout;
    bauds->addWidget(new QLabel(QStringLiteral("Baudrates of NMEA0183-Ports"), this), 0, 0, 1, 3);
    for (int i = 0; i < 3; ++i) {
        FBaud[i] = MakeList(baudNames[i], this);
        // Every list gets the same three rates, so entry i always stands for baud enum value i.
        for (const char *rate : kBaudRates)
            FBaud[i]->addItem(QString::fromLatin1(rate));
        FBaud[i]->setAccessibleName(QStringLiteral("Baudrate of NMEA %1").arg(i + 1));
        bauds->addWidget(new QLabel(QStringLiteral("NMEA %1").arg(i + 1), this), 1, i);
        bauds->addWidget(FBaud[i], 2, i);
    }

    FSave = new QPushButton(QStringLiteral("Save"), this);
    FSave->setObjectName(QStringLiteral("Button_SetupInterfaces_Save"));
    // Save stays hidden until EditedByUser finds an unsaved edit.
    FSave->hide();
    FDefault = new QPushButton(QStringLiteral("Default"), this);
    FDefault->setObjectName(QStringLiteral("Button1"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(FDefault);
    buttons->addStretch();
    buttons->addWidget(FSave);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FGrid, 1);
    layout->addLayout(bauds);
    layout->addLayout(buttons);

    connect(FGrid, &QAbstractItemView::clicked, this, &TPageInterfaces::CellClick);
    // activated fires only on an operator's choice, not on setCurrentIndex from a reply, and
    // during the initial scan even an operator's choice does not count as an edit.
    for (QComboBox *list : {FFilterNMEA, FFilterOther, FBaud[0], FBaud[1], FBaud[2]})
        connect(list, &QComboBox::activated, this, [this] {
            if (!FHost.InitialScan())
                EditedByUser();
        });
    connect(FSave, &QPushButton::clicked, this, &TPageInterfaces::SaveEdits);
    connect(FDefault, &QPushButton::clicked, this, &TPageInterfaces::Button1Click);
}

void TPageInterfaces::FillFilterLists()
{
    // Clearing first means a repeated fill does not double the entries.
    FFilterNMEA->clear();
    FFilterNMEA->addItems(FSettings.TargetRange1());
    FFilterOther->clear();
    FFilterOther->addItems(FSettings.TargetRange2());
}

void TPageInterfaces::HideSaveButton()
{
    FSave->hide();
}

void TPageInterfaces::ShowOutput(TNMEA_Typ typ, const TNMEA_OUTPUT &out)
{
    // A reply type not found in kRows changes nothing.
    for (const TRowSpec &spec : kRows) {
        if (spec.Typ != typ)
            continue;
        // The record is stored before lists and grids change, so the EditedByUser call below
        // compares against this reply.
        FDevice.*spec.Device = out;
        if (spec.BaudList >= 0)
            FBaud[spec.BaudList]->setCurrentIndex(int(out.baudRate));
        FModel->ShowOutput(spec.Row, out);
        FDeviceGrid->ShowOutput(spec.Row, out);
        // The reply can make the page match the device again or differ from it, so Save is
        // re-evaluated.
        EditedByUser();
        return;
    }
}

void TPageInterfaces::ShowGps(const TNMEA_GPS_OUTPUT &gps)
{
    // Stored first for the same reason as in ShowOutput.
    FDevice.GPS_Output = gps;
    FModel->ShowGps(gps);
    FDeviceGrid->ShowGps(gps);
    EditedByUser();
}

void TPageInterfaces::ShowDistanceFilter(const TNMEA_DFILT &filter)
{
    // Stored first so HasUnsavedEdits compares the lists with this reply.
    FDevice.DistFilt = filter;
    ShowFilterEntry(FFilterNMEA, filter.DistFlt1_Limit);
    ShowFilterEntry(FFilterOther, filter.DistFlt2_Limit);
    EditedByUser();
    // With the filter of the USB and WiFi outputs on, the device holds back the position
    // reports of distant vessels but not their static reports, which carry no position: such a
    // report must not create a target that never gets one.
    emit Msg5BeforeMsg1Changed(!filter.DistFltOut2_en);
}

bool TPageInterfaces::eventFilter(QObject *watched, QEvent *event)
{
    // Space on the grid acts like a click on the current cell, and the event is consumed so the
    // view does not handle it as well.
    if (watched == FGrid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        CellClick(FGrid->currentIndex());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TPageInterfaces::CellClick(const QModelIndex &index)
{
    // When Toggle reports no switch, nothing is announced and Save is left as it was.
    if (!index.isValid() || !FModel->Toggle(index.row(), index.column()))
        return;
    AnnounceSwitched(FGrid, index);
    EditedByUser();
}

void TPageInterfaces::EditedByUser()
{
    // ShowSave gets the page's current edit state together with a callback that reports an edit
    // state to the host.
    EditedPage::ShowSave(*FSave, HasUnsavedEdits(),
                         [this](bool edited) { FHost.SetSettingsEditByUser(edited); });
}

bool TPageInterfaces::HasUnsavedEdits() const
{
    // Grid cells first, then the three baud lists, then both filter lists; the first difference
    // found decides.
    if (!FModel->SameCells(*FDeviceGrid))
        return true;
    // Only rows with a list are compared, because USB, WiFi and AIS have no rate the operator can
    // change.
    for (const TRowSpec &spec : kRows)
        if (spec.BaudList >= 0 &&
            FBaud[spec.BaudList]->currentIndex() != int((FDevice.*spec.Device).baudRate))
            return true;
    // Compared by entry, not by limit: a device limit with no entry gives -1, which matches a list
    // showing nothing.
    return FFilterNMEA->currentIndex() != EntryOfLimit(FDevice.DistFilt.DistFlt1_Limit) ||
           FFilterOther->currentIndex() != EntryOfLimit(FDevice.DistFilt.DistFlt2_Limit);
}

void TPageInterfaces::SaveEdits()
{
    // The host's flag is set from the page's actual state first, because the save click below
    // returns without writing when that flag is false.
    FHost.SetSettingsEditByUser(HasUnsavedEdits());
    Button_SetupInterfaces_SaveClick();
}

void TPageInterfaces::DiscardEdits()
{
    for (const TRowSpec &spec : kRows) {
        if (spec.BaudList >= 0)
            FBaud[spec.BaudList]->setCurrentIndex(int((FDevice.*spec.Device).baudRate));
        FModel->ShowOutput(spec.Row, FDevice.*spec.Device);
    }
    FModel->ShowGps(FDevice.GPS_Output);
    ShowFilterEntry(FFilterNMEA, FDevice.DistFilt.DistFlt1_Limit);
    ShowFilterEntry(FFilterOther, FDevice.DistFilt.DistFlt2_Limit);
    EditedByUser();
}

void TPageInterfaces::Button_SetupInterfaces_SaveClick()
{
    // No save during the initial scan, nor while the host records no operator edit.
    if (FHost.InitialScan() || !FHost.SettingsEditByUser())
        return;
    FHost.SetSettingsEditByUser(false);
    FSave->setEnabled(false);
    FSave->hide();
    // true: a filter list still on the device's entry keeps the device's exact filter.
    WriteAndSave(true);
}

void TPageInterfaces::Button1Click()
{
    if (FHost.InitialScan())
        return;
    // Only the question goes out here; nothing on the page changes in this method.
    FHost.Ask(TPageQuestion::InterfaceDefaults, QString::fromLatin1(InterfacesText::DefaultsQuestion));
}

void TPageInterfaces::RestoreDefaults()
{
    FFilterNMEA->setCurrentIndex(0);
    FFilterOther->setCurrentIndex(0);
    // NMEA 1 and 2 at 38400 and NMEA 3 at 4800, with the enum values used as list indices.
    FBaud[0]->setCurrentIndex(int(TSVOX_BAUDRATE::baud38400));
    FBaud[1]->setCurrentIndex(int(TSVOX_BAUDRATE::baud38400));
    FBaud[2]->setCurrentIndex(int(TSVOX_BAUDRATE::baud4800));
    FModel->SetFactoryRouting();
    // The defaults are saved at once without a Save click, so the host's edit flag is cleared and
    // Save hidden before writing.
    FHost.SetSettingsEditByUser(false);
    FSave->hide();
    // false: each filter list is written as its entry stands, even one still on the device's
    // entry.
    WriteAndSave(false);
}

void TPageInterfaces::WriteAndSave(bool keepUntouchedFilters)
{
    const TNMEA_DFILT &device = FDevice.DistFilt;
    // `device` refers to FDevice.DistFilt, so both filters must be computed before that record is
    // overwritten below.
    const DistanceFilter::TLimit filter1 =
        FilterOfList(FFilterNMEA, device.DistFlt1_Limit, device.DistFltOut1_en, keepUntouchedFilters);
    const DistanceFilter::TLimit filter2 =
        FilterOfList(FFilterOther, device.DistFlt2_Limit, device.DistFltOut2_en, keepUntouchedFilters);
    // FDevice takes the written filter at once, so afterwards the lists are compared against what
    // was sent.
    FDevice.DistFilt = TNMEA_DFILT{filter1.Limit, filter2.Limit, filter1.Enabled, filter2.Enabled};
    {
        // All writes of this save happen under one hold of the status lock, so another holder of
        // the lock never sees half of them.
        QMutexLocker lock(&FStatusLock);
        FSettings.SetDistFilter(TSVOX_DFILT{filter1.Limit, filter2.Limit, filter1.Enabled, filter2.Enabled});
        for (const TRowSpec &spec : kRows) {
            // What the page has no cell for stays as the device reported it.
            TSVOX_OUTPUT kept = ToModel(FDevice.*spec.Device);
            // A list with no selection falls through to the fixed rate; NMEA rows have none, so
            // the device's reported rate stays.
            if (spec.BaudList >= 0 && FBaud[spec.BaudList]->currentIndex() >= 0)
                kept.baudRate = static_cast<TSVOX_BAUDRATE>(FBaud[spec.BaudList]->currentIndex());
            else if (spec.Baud)
                kept.baudRate = *spec.Baud;
            (FSettings.*spec.Store)(FModel->Output(spec.Row, kept));
        }
        FSettings.SetGPS_Output(FModel->GpsOutput());
    }
    // The save job starts only after the lock has been released.
    FHost.StartSave(ReqSets::Interfaces, ExchangeInterval::PortsSave);
}
