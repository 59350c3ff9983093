#include "AlarmSwitch.h"

#include "SetupText.h"
#include "TextColours.h"
#include "uMR_Types.h"

#include <QCheckBox>
#include <QColor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

TAlarmSwitch::TAlarmSwitch(const QString &page, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_%1_Activate").arg(page));
    FSwitch = new QCheckBox(this);
    FSwitch->setObjectName(QStringLiteral("Switch_%1_Activate").arg(page));
    // Only the panel takes clicks; keyboard focus would bypass its hardware-switch check.
    FSwitch->setAttribute(Qt::WA_TransparentForMouseEvents);
    FSwitch->setFocusPolicy(Qt::NoFocus);
    // The panel takes the keyboard instead, with the same check as a click.
    setFocusPolicy(Qt::StrongFocus);
    const QString name = page.mid(page.startsWith(QLatin1String("Setup")) ? 5 : 0) + QStringLiteral(" alarm");
    setAccessibleName(name);
    FSwitch->setAccessibleName(name);
    FLabel = new QLabel(this);
    FLabel->setObjectName(QStringLiteral("Label_%1_Activate").arg(page));
    auto *row = new QHBoxLayout(this);
    row->addWidget(FSwitch);
    row->addWidget(FLabel, 1);
    connect(FSwitch, &QCheckBox::toggled, this, &TAlarmSwitch::Changed);
}

void TAlarmSwitch::ShowLabel(const QString &text, bool warning)
{
    FLabel->setText(text);
    // The normal state in the page's own text colour, the hardware switch in orange.
    TextColours::SetTextColour(*FLabel, warning ? QColor::fromRgba(ColorWarning) : QColor());
    // The state in words wherever the colour shows it.
    setAccessibleDescription(text);
    FSwitch->setAccessibleDescription(text);
    setToolTip(accessibleName() + QStringLiteral(": ") + text);
}

void TAlarmSwitch::ShowDeviceState(bool swEnabled, bool hwEnabled)
{
    if (swEnabled)
        ShowLabel(QString::fromLatin1(SetupText::Active), false);
    else if (hwEnabled)
        ShowLabel(QString::fromLatin1(SetupText::HardwareActive), true);
    else
        ShowLabel(QString::fromLatin1(SetupText::NotActive), false);
    FSwitch->setEnabled(true);
}

void TAlarmSwitch::ShowApplied(bool enabled)
{
    ShowLabel(QString::fromLatin1(enabled ? SetupText::Active : SetupText::NotActive), false);
}

bool TAlarmSwitch::HeldByHardware() const
{
    return FLabel->text() == QLatin1String(SetupText::HardwareActive);
}

bool TAlarmSwitch::IsOn() const
{
    return FSwitch->isChecked();
}

void TAlarmSwitch::SetOn(bool on)
{
    FSwitch->setChecked(on);
}

void TAlarmSwitch::Toggle()
{
    FSwitch->toggle();
}

void TAlarmSwitch::mousePressEvent(QMouseEvent *event)
{
    // Accepted, so the release comes here too.
    event->accept();
}

void TAlarmSwitch::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        event->accept();
        emit PanelClicked();
        return;
    }
    QFrame::keyPressEvent(event);
}

void TAlarmSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit PanelClicked();
    QFrame::mouseReleaseEvent(event);
}
