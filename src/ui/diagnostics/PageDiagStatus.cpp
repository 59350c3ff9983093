/*
 * Builds the Status tab and forwards the device's readings and messages into it. The upper row
 * holds the TRX and hardware forms, made of right-aligned value labels, and the lower row holds
 * the error and warning lists, each sharing a grid cell with a notice panel. The Set... methods
 * only write label texts, and the list calls go through Grid() to the matching TErrWarnGrid.
 * ShowUsbPowerNotice swaps both lists for both panels at once. A filter on the hardware box turns
 * Alt with the right button into showing the service rows.
 */
#include "PageDiagStatus.h"

#include "ErrWarnGrid.h"

#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// Panels start hidden, so the lists show until ShowUsbPowerNotice(true).
QFrame *NoticePanel(const char *name, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->hide();
    return panel;
}

// The USB-power notice: a red headline, then the rows in 12-point type.
void FillUsbNotice(QFrame *panel)
{
    // The stretches above and below centre the rows vertically in the panel, and the 12-pixel
    // spacing separates the two groups of rows.
    auto *column = new QVBoxLayout(panel);
    column->addStretch();
    // The lambda returns the label so the headline can be restyled after it was added.
    auto addRow = [&](const char *text) {
        auto *row = new QLabel(QString::fromUtf8(text), panel);
        row->setAlignment(Qt::AlignCenter);
        QFont font = row->font();
        font.setPointSize(12);
        row->setFont(font);
        column->addWidget(row);
        return row;
    };
    QLabel *headline = addRow("Notice: USB Programming Mode");
    // The bold font is copied from the headline's font, so the headline keeps its 12 points.
    QFont bold = headline->font();
    bold.setBold(true);
    headline->setFont(bold);
    headline->setStyleSheet(QStringLiteral("color: #E30513;"));
    addRow("The Marivo is only powered by USB!");
    addRow("AIS Transmission and Reception, WiFi,");
    addRow("NMEA2000 and GPS are disabled.");
    column->addSpacing(12);
    addRow("Connect Power and Antenna");
    addRow("to restore full function.");
    column->addStretch();
}

} // namespace

TPageDiagStatus::TPageDiagStatus(QWidget *parent) : QWidget(parent)
{
    auto *trx = new QGroupBox(QStringLiteral("TRX Status"), this);
    trx->setObjectName(QStringLiteral("GroupBox_DiagnosticsStatus_TRX"));
    auto *trxForm = new QFormLayout(trx);
    FValidMMSI = AddValue(trxForm, "Label_Status_ValidMMSI", "Valid MMSI");
    FGnssFix = AddValue(trxForm, "Label_DiagnosticsStatus_GNSSFIX_Value", "GNSS Position Fix");
    // Receiver and transmitter start as "standby"; the other values start empty until their
    // setters run.
    FReceiver =
        AddValue(trxForm, "Label_DiagnosticsStatus_Receiver_Value", "Receiver", QStringLiteral("standby"));
    FTransmitter = AddValue(trxForm, "Label_DiagnosticsStatus_Transmitter_Value", "Transmitter",
                            QStringLiteral("standby"));
    FAntenna = AddValue(trxForm, "Label_DiagnosticsStatus_Ant_Status", "VHF-Antenna");

    FHardware = new QGroupBox(QStringLiteral("Hardware Status"), this);
    FHardware->setObjectName(QStringLiteral("GroupBox_DiagnosticsStatus_Hardware"));
    FHardwareForm = new QFormLayout(FHardware);
    FSupplyIdle =
        AddValue(FHardwareForm, "Label_DiagnosticsStatus_SupplyIdle_Value", "Supply Voltage (Idle)");
    FSupplyTX = AddValue(FHardwareForm, "Label_DiagnosticsStatus_SupplyTX_Value", "Supply Voltage (TX)");
    FVSWR = AddValue(FHardwareForm, "Label_DiagnosticsStatus_VSWR_Value", "VSWR");
    FForward = AddValue(FHardwareForm, "Label_DiagnosticsStatus_TXForward_Value", "TX Forward power");
    FReverse = AddValue(FHardwareForm, "Label_DiagnosticsStatus_TXReverse_Value", "TX Reverse Power");
    FTemperature = AddValue(FHardwareForm, "Label_DiagnosticsStatus_Temp_Value", "System-Temperature");
    // The three service rows start hidden; only the hardware-box gesture shows them.
    for (QLabel *service : {FForward, FReverse, FTemperature})
        FHardwareForm->setRowVisible(service, false);
    FHardware->installEventFilter(this);

    auto *grid = new QGridLayout(this);
    grid->addWidget(trx, 0, 0);
    grid->addWidget(FHardware, 0, 1);
    // The lists span both columns, and the stretch on row 1 gives them any extra height.
    grid->addWidget(BuildLists(), 1, 0, 1, 2);
    grid->setRowStretch(1, 1);
}

QLabel *TPageDiagStatus::AddValue(QFormLayout *form, const char *name, const char *caption,
                                  const QString &text)
{
    // The label's parent is the form's parent widget, which is the group box the form was created
    // on.
    auto *value = new QLabel(text, form->parentWidget());
    value->setObjectName(QString::fromLatin1(name));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(QString::fromLatin1(caption), value);
    return value;
}

QWidget *TPageDiagStatus::BuildLists()
{
    auto *lists = new QWidget(this);
    auto *row = new QGridLayout(lists);
    row->setContentsMargins(0, 0, 0, 0);
    // Grid and panel go into cell (0, 0) of the same box. Only the warning panel is filled with
    // the USB notice text.
    auto addBox = [&](const char *caption, int column, TErrWarnGrid *grid, QWidget *panel) {
        auto *box = new QGroupBox(QString::fromLatin1(caption), lists);
        auto *cell = new QGridLayout(box);
        // The notice lies over the list: both take the same cell, one of them is shown.
        grid->setAccessibleName(QString::fromLatin1(caption));
        cell->addWidget(grid, 0, 0);
        cell->addWidget(panel, 0, 0);
        row->addWidget(box, 0, column);
    };
    FErrors = new TErrWarnGrid(QStringLiteral("StringGrid_DiagnosticsStatus_Error"), lists);
    FWarnings = new TErrWarnGrid(QStringLiteral("StringGrid_DiagnosticsStatus_Warning"), lists);
    FErrorPanel = NoticePanel("Panel_DiagnosticsStatus_Error", lists);
    auto *warningPanel = NoticePanel("Panel_DiagnosticsStatus_Warning", lists);
    FillUsbNotice(warningPanel);
    FWarningPanel = warningPanel;
    addBox("Error Messages", 0, FErrors, FErrorPanel);
    addBox("Warning Messages", 1, FWarnings, FWarningPanel);
    return lists;
}

TErrWarnGrid &TPageDiagStatus::Grid(TList list) const
{
    // Any value other than Errors selects the warning list.
    return list == TList::Errors ? *FErrors : *FWarnings;
}

void TPageDiagStatus::Raise(TList list, const QString &code, const QString &text)
{
    Grid(list).Raise(code, text);
}

void TPageDiagStatus::Expire(TList list, const QString &code)
{
    Grid(list).Expire(code);
}

void TPageDiagStatus::ExpireAll(TList list)
{
    Grid(list).ExpireAll();
}

void TPageDiagStatus::Update_Err_Warn_List()
{
    // The error list is counted down before the warning list.
    FErrors->CountDown();
    FWarnings->CountDown();
}

void TPageDiagStatus::SetValidMMSI(const QString &value)
{
    FValidMMSI->setText(value);
}

void TPageDiagStatus::SetGnssFix(const QString &value)
{
    FGnssFix->setText(value);
}

void TPageDiagStatus::SetReceiver(const QString &value)
{
    FReceiver->setText(value);
}

void TPageDiagStatus::SetTransmitter(const QString &value)
{
    FTransmitter->setText(value);
}

void TPageDiagStatus::SetAntenna(const QString &value)
{
    FAntenna->setText(value);
}

void TPageDiagStatus::SetVSWR(const QString &value)
{
    FVSWR->setText(value);
}

void TPageDiagStatus::SetSupply(const QString &idle, const QString &tx)
{
    FSupplyIdle->setText(idle);
    FSupplyTX->setText(tx);
}

void TPageDiagStatus::SetServiceReadings(const QString &forward, const QString &reverse,
                                         const QString &temperature)
{
    FForward->setText(forward);
    FReverse->setText(reverse);
    FTemperature->setText(temperature);
}

void TPageDiagStatus::ShowUsbPowerNotice(bool usbPowerOnly)
{
    // Both lists hide and both panels show together, and false reverses it.
    FErrors->setVisible(!usbPowerOnly);
    FWarnings->setVisible(!usbPowerOnly);
    FErrorPanel->setVisible(usbPowerOnly);
    FWarningPanel->setVisible(usbPowerOnly);
}

bool TPageDiagStatus::eventFilter(QObject *watched, QEvent *event)
{
    // The filter only watches the press; returning the base result lets the group box handle it
    // too.
    if (watched == FHardware && event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        GroupBox_DiagnosticsStatus_HardwareMouseDown(press->buttons(), press->modifiers());
    }
    return QWidget::eventFilter(watched, event);
}

void TPageDiagStatus::GroupBox_DiagnosticsStatus_HardwareMouseDown(Qt::MouseButtons buttons,
                                                                   Qt::KeyboardModifiers mods)
{
    // The right button has to be the only button held and Alt the only modifier.
    if (buttons != Qt::RightButton || mods != Qt::AltModifier)
        return;
    // Nothing here hides the service rows or shows VSWR again, so the swap lasts as long as the
    // page.
    FHardwareForm->setRowVisible(FVSWR, false);
    for (QLabel *service : {FTemperature, FForward, FReverse})
        FHardwareForm->setRowVisible(service, true);
}
