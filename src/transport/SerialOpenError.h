#pragma once
// Why a serial port could not be opened, in words that tell the operator what to do next: the
// port, the system's reason and, when the user account may not use the device node, the group
// that grants access and the command that adds the account to it.
#include <QString>

struct TSerialOpenFailure {
    QString Port;              // the device as opened ("/dev/ttyUSB0", "COM3")
    QString Reason;            // the system's text ("Permission denied")
    bool AccessDenied = false; // the account may not read and write the device node
    QString Group;             // the group that grants access ("dialout")
    QString User;              // the account running the tool
};

namespace SerialOpenError {

// The group serial ports belong to on common Linux systems.
inline constexpr auto DefaultGroup = "dialout";

// What the system tells about a failed open of `port`: whether the account lacks access to the
// node, the group that owns the node (the default group where it is root's or unknown) and the
// account's name.
TSerialOpenFailure Probe(const QString &port, const QString &reason);
// The lines shown after the popup's own text.
QString Describe(const TSerialOpenFailure &failure);

} // namespace SerialOpenError
