// ports: the serial ports that may be the device and the WiFi modules that answer the search.
#include "Commands.h"
#include "CtlOutput.h"
#include "CtlSession.h"
#include "ModuleDiscovery.h"
#include "UsbLink.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSerialPortInfo>
#include <QTimer>

namespace {

// How often the end of the search is looked for.
constexpr int kPollMs = 50;

class TPortsCommand : public TCtlCommand {
public:
    void Start(TCtlSession &s) override
    {
        // Each module is listed once, in the order it answered.
        QObject::connect(&s.Session(), &TDeviceSession::ModuleFound, &FContext, [this](const QString &ip) {
            if (!FModules.contains(ip))
                FModules << ip;
        });
        s.Session().FindModules();
        // The search's end is looked for every 50 ms. A search that is already over ends at the
        // first tick.
        FPoll.setInterval(kPollMs);
        QObject::connect(&FPoll, &QTimer::timeout, &FContext, [this, &s] {
            if (s.Session().Discovery().Searching())
                return;
            // Stopping first keeps later ticks from printing again while AtTop is pending.
            FPoll.stop();
            s.AtTop([this, &s] {
                Print(s);
                s.End(CtlExit::Done);
            });
        });
        FPoll.start();
    }

private:
    void Print(TCtlSession &s) const
    {
        QJsonArray serial;
        QString text;
        for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
            // Only ports that LooksLikeUsb accepts are listed, judged by name and by whether a
            // vendor id is present. WiFi modules are not filtered.
            if (!PortChoice::LooksLikeUsb({info.portName(), info.hasVendorIdentifier()}))
                continue;
            serial.append(QJsonObject{{QStringLiteral("path"), info.systemLocation()},
                                      {QStringLiteral("description"), info.description()}});
            // trimmed drops the trailing space left by an empty description, and with it the line
            // break, which is then added back.
            text +=
                QStringLiteral("serial %1 %2\n").arg(info.systemLocation(), info.description()).trimmed() +
                u'\n';
        }
        for (const QString &ip : FModules)
            text += QStringLiteral("wifi %1\n").arg(ip);
        // JSON is always printed, even with both lists empty. Text prints a note instead of
        // nothing.
        if (s.Out().Json())
            s.Out().DataBytes(
                QJsonDocument(QJsonObject{{QStringLiteral("serial"), serial},
                                          {QStringLiteral("wifi"), QJsonArray::fromStringList(FModules)}})
                    .toJson(QJsonDocument::Compact) +
                '\n');
        else if (!text.isEmpty())
            s.Out().Data(text);
        else
            s.Out().Note(QStringLiteral("No USB serial port and no WiFi module found."));
    }

    QObject FContext; // the receivers' lifetime
    QTimer FPoll;
    QStringList FModules;
};

} // namespace

std::unique_ptr<TCtlCommand> MakePortsCommand()
{
    return std::make_unique<TPortsCommand>();
}
