/*
 * Builds the "Sent Data" page as four group boxes of right-aligned value labels, whose pointers
 * are kept in FDyn, FStat, FLong and FBuddy, and fills them from decoded own-vessel messages.
 * ShowSent picks the box by message id (18, 27, 240 for part A of 24, 241 for part B), and each
 * ShowSent method writes its fields and emits StopwatchRestarted for its message. ShowStopwatches
 * is given the seconds per message and writes "Last Transmission" only in boxes whose MMSI label
 * is no longer empty. ClearSentData empties the boxes, sets "Standby" and restarts all three
 * stopwatches. The constructor runs it so the page starts in that state.
 */
#include "PageSentData.h"

#include "SentLineTask.h"
#include "uMR_AIS_Codec.h"
#include "uMR_AIS_Terms.h"

#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A right-aligned value label named after its box and field, e.g.
// "Label_SentData_Dynamic_MMSI_Value".
QLabel *Value(QWidget *parent, const char *box, const char *field)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("Label_SentData_%1_%2_Value")
                             .arg(QString::fromLatin1(box), QString::fromLatin1(field)));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Adds a captioned row to the form and returns its value label for the caller to store in its box
// struct. The label's parent is the form's widget, the group box that Box created.
QLabel *Row(QFormLayout *rows, const char *caption, const char *box, const char *field)
{
    QLabel *value = Value(rows->parentWidget(), box, field);
    rows->addRow(QString::fromUtf8(caption), value);
    return value;
}

} // namespace

TPageSentData::TPageSentData(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Layout_SentData"));
    // One box under the other: side by side, a long ship type or name would make the page wider
    // than the smallest window, and the operator would have to scroll sideways to read it.
    auto *column = new QVBoxLayout(this);
    column->addWidget(BuildDynamic());
    column->addWidget(BuildStatic());
    column->addWidget(BuildLongRange());
    column->addWidget(BuildMessenger());
    column->addStretch();
    // Runs after every Build method, because ClearSentData dereferences each label pointer those
    // methods store.
    ClearSentData();
}

// Creates the titled box with its own form layout and hands the layout back through rows, so the
// Build method can add rows to it.
QGroupBox *TPageSentData::Box(const char *name, const QString &title, QFormLayout *&rows)
{
    auto *box = new QGroupBox(title, this);
    box->setObjectName(QString::fromLatin1(name));
    rows = new QFormLayout(box);
    return box;
}

QGroupBox *TPageSentData::BuildDynamic()
{
    QFormLayout *rows = nullptr;
    QGroupBox *box = Box("GroupBox_SentData_Dynamic", QStringLiteral("Dynamic Data"), rows);
    // Rows appear in the order added here. Object names use the short field name, e.g.
    // "Label_SentData_Dynamic_COG_Value".
    FDyn.MMSI = Row(rows, "MMSI", "Dynamic", "MMSI");
    FDyn.Lat = Row(rows, "Latitude", "Dynamic", "Lat");
    FDyn.COG = Row(rows, "Course over ground", "Dynamic", "COG");
    FDyn.PA = Row(rows, "Position Accuracy", "Dynamic", "PA");
    FDyn.Lon = Row(rows, "Longitude", "Dynamic", "Lon");
    FDyn.Chan = Row(rows, "TX Channel", "Dynamic", "Channel");
    FDyn.SOG = Row(rows, "Speed over ground", "Dynamic", "SOG");
    FDyn.Last = Row(rows, "Last Transmission", "Dynamic", "LastTX");
    return box;
}

QGroupBox *TPageSentData::BuildStatic()
{
    QFormLayout *rows = nullptr;
    QGroupBox *box = Box("GroupBox_SentData_Static", QStringLiteral("Static Data"), rows);
    FStat.MMSI = Row(rows, "MMSI", "Static", "MMSI");
    FStat.Name = Row(rows, "Name", "Static", "Name");
    FStat.CallSign = Row(rows, "Call Sign", "Static", "CallSign");
    FStat.VendorID = Row(rows, "Vendor ID", "Static", "VendorID");
    FStat.ShipType = Row(rows, "Type of Ship", "Static", "ShipType");
    FStat.Chan = Row(rows, "TX Channel", "Static", "Channel");

    // The antenna distances in a callout beside "Dimensions".
    auto *callout = new QFrame(box);
    callout->setObjectName(QStringLiteral("Callout_SentData_Dimensions"));
    callout->setFrameShape(QFrame::StyledPanel);
    auto *dims = new QGridLayout(callout);
    // Pointers to the four struct members let one loop create and store the A to D labels.
    // names[i] serves as both the caption and the object-name field, e.g.
    // "Label_SentData_Static_C_Value".
    QLabel **distance[] = {&FStat.A, &FStat.B, &FStat.C, &FStat.D};
    static const char *const names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        dims->addWidget(new QLabel(QString::fromLatin1(names[i]), callout), i, 0);
        *distance[i] = Value(callout, "Static", names[i]);
        dims->addWidget(*distance[i], i, 1);
    }
    // The callout fills the field side of a single "Dimensions" row, placed before "Last
    // Transmission".
    rows->addRow(QStringLiteral("Dimensions"), callout);
    FStat.Last = Row(rows, "Last Transmission", "Static", "LastTX");
    return box;
}

QGroupBox *TPageSentData::BuildLongRange()
{
    QFormLayout *rows = nullptr;
    QGroupBox *box = Box("GroupBox_SentData_LongRange", QStringLiteral("Long-range AIS (Satellite)"), rows);
    FLong.SOG = Row(rows, "Speed over ground*", "LongRange", "SOG");
    FLong.MMSI = Row(rows, "MMSI", "LongRange", "MMSI");
    FLong.Lat = Row(rows, "Latitude*", "LongRange", "Lat");
    FLong.COG = Row(rows, "Course over ground*", "LongRange", "COG");
    FLong.Lon = Row(rows, "Longitude*", "LongRange", "Lon");
    FLong.Chan = Row(rows, "TX Channel", "LongRange", "Channel");
    // A row with no caption that spans the form and explains the asterisks above.
    auto *note = new QLabel(QStringLiteral("* reduced resolution"), box);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    rows->addRow(note);
    FLong.Last = Row(rows, "Last Transmission", "LongRange", "LastTX");
    return box;
}

QGroupBox *TPageSentData::BuildMessenger()
{
    QFormLayout *rows = nullptr;
    QGroupBox *box = Box("GroupBox_SentData_Messenger", QStringLiteral("Messenger"), rows);
    FBuddy.Name = Row(rows, "Buddy Name", "Messenger", "Name");
    FBuddy.MMSI = Row(rows, "Buddy MMSI", "Messenger", "MMSI");
    FBuddy.Last = Row(rows, "Last Transmission", "Messenger", "LastTX");
    // The box is built and cleared like the others but hidden, and no ShowSent method writes to
    // it.
    box->hide();
    return box;
}

void TPageSentData::ShowSent(const TSentDecode &sent)
{
    // RunSentLine already drops lines without this flag, so this check covers any other caller.
    if (!sent.DataToUI)
        return;
    // The two parts of message 24 come as separate ids, 240 and 241. Any other id leaves the page
    // unchanged.
    switch (sent.MsgID) {
    case 18: ShowSent18(sent.Msg18, sent.Chan); break;
    case 27: ShowSent27(sent.Msg27, sent.Chan); break;
    case 240: ShowSent24A(sent.Msg24A); break;
    case 241: ShowSent24B(sent.Msg24B, sent.Chan); break;
    default: break;
    }
}

void TPageSentData::ShowSent18(const TAIS_Msg18 &msg, const QString &chan)
{
    emit StopwatchRestarted(18);
    FDyn.MMSI->setText(QString::number(msg.iMMSI));
    FDyn.Lat->setText(msg.sLat);
    FDyn.Lon->setText(msg.sLon);
    FDyn.PA->setText(msg.sPA);
    // Course and speed arrive as text and get their units here, e.g. "123.4" becomes "123.4 deg
    // T".
    FDyn.COG->setText(msg.sCOG + QStringLiteral(" deg T"));
    FDyn.SOG->setText(msg.sSOG + QStringLiteral(" knots"));
    FDyn.Chan->setText(chan);
}

void TPageSentData::ShowSent24A(const TAIS_Msg24A &msg)
{
    // Both parts restart stopwatch 24. Only part A fills FStat.MMSI, so after part B alone
    // ShowStopwatches still leaves the static box at "Standby".
    emit StopwatchRestarted(24);
    FStat.MMSI->setText(QString::number(msg.iMMSI));
    FStat.Name->setText(msg.sName);
}

void TPageSentData::ShowSent24B(const TAIS_Msg24B &msg, const QString &chan)
{
    emit StopwatchRestarted(24);
    FStat.ShipType->setText(AIS_ShipTypeText(msg.iShipType));
    FStat.VendorID->setText(msg.sVendorID);
    FStat.CallSign->setText(msg.sCallSign);
    // Each antenna distance gets " m", e.g. "12" becomes "12 m".
    const QString metres = QStringLiteral(" m");
    FStat.A->setText(msg.GPS_AntPos.A + metres);
    FStat.B->setText(msg.GPS_AntPos.B + metres);
    FStat.C->setText(msg.GPS_AntPos.C + metres);
    FStat.D->setText(msg.GPS_AntPos.D + metres);
    FStat.Chan->setText(chan);
}

void TPageSentData::ShowSent27(const TAIS_Msg27 &msg, const QString &chan)
{
    emit StopwatchRestarted(27);
    FLong.MMSI->setText(QString::number(msg.iMMSI));
    FLong.Lat->setText(msg.sLat);
    FLong.Lon->setText(msg.sLon);
    FLong.COG->setText(msg.sCOG + QStringLiteral(" deg T"));
    FLong.SOG->setText(msg.sSOG + QStringLiteral(" knots"));
    FLong.Chan->setText(chan);
}

void TPageSentData::ShowStopwatches(int32_t m18, int32_t m24, int32_t m27)
{
    // Each box's MMSI label shows whether it has had a message. For example, with m18 = 75, only a
    // dynamic box whose MMSI is set shows Seconds2MinSec(75); an empty one keeps "Standby".
    const std::pair<QLabel *, QLabel *> boxes[] = {
        {FDyn.MMSI, FDyn.Last}, {FStat.MMSI, FStat.Last}, {FLong.MMSI, FLong.Last}};
    const int32_t seconds[] = {m18, m24, m27};
    for (int i = 0; i < 3; ++i)
        if (!boxes[i].first->text().isEmpty())
            boxes[i].second->setText(Seconds2MinSec(seconds[i]));
}

void TPageSentData::ClearSentData()
{
    // Every label except the three Last labels that ShowStopwatches writes, including the
    // messenger's Last.
    for (QLabel *l :
         {FDyn.MMSI,  FDyn.Lat,   FDyn.COG,       FDyn.PA,        FDyn.Lon,       FDyn.Chan,  FDyn.SOG,
          FStat.MMSI, FStat.Name, FStat.CallSign, FStat.VendorID, FStat.ShipType, FStat.Chan, FStat.A,
          FStat.B,    FStat.C,    FStat.D,        FLong.SOG,      FLong.MMSI,     FLong.Lat,  FLong.COG,
          FLong.Lon,  FLong.Chan, FBuddy.Name,    FBuddy.MMSI,    FBuddy.Last})
        l->clear();
    for (QLabel *l : {FDyn.Last, FStat.Last, FLong.Last})
        l->setText(QString::fromLatin1(StandbyText));
    // Lets the stopwatches start again from 0 along with the emptied boxes.
    for (int32_t msg : {18, 24, 27})
        emit StopwatchRestarted(msg);
}
