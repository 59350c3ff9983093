// info: who the device is.
#include "Commands.h"
#include "CtlOutput.h"
#include "CtlSession.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

class TInfoCommand : public TCtlCommand {
public:
    void Connected(TCtlSession &s) override
    {
        const TConfigBackup &device = s.Device();
        // Returns the value at index among an item's reply fields. It is empty when the item went
        // unanswered or has fewer fields.
        const auto field = [&device](TScanReq item, int index) {
            const auto values = device.Items.find(item);
            return values != device.Items.end() && index < values->second.size() ? values->second[index]
                                                                                 : QString();
        };
        // The static data's fields: call sign, then ship name.
        const std::pair<const char *, QString> rows[] = {
            {"model", device.DeviceModel},
            {"serial", device.SerialNumber},
            {"firmware", device.FirmwareVersion},
            {"hardware", s.HardwareVersion()},
            {"mmsi", field(TScanReq::REQ_MMSI, 0)},
            {"name", field(TScanReq::REQ_SSD, 1)},
            {"callsign", field(TScanReq::REQ_SSD, 0)},
        };
        if (s.Out().Json()) {
            QJsonObject json;
            for (const auto &[key, value] : rows)
                json.insert(QLatin1String(key), value);
            s.Out().DataBytes(QJsonDocument(json).toJson(QJsonDocument::Compact) + '\n');
        } else {
            QString text;
            for (const auto &[key, value] : rows)
                text += QStringLiteral("%1 %2\n").arg(QLatin1String(key) + u':', -9).arg(value);
            s.Out().Data(text);
        }
        // The identity is the version reply's; the rest comes from the MMSI and the static data.
        QString missing = ConfigBackup::NotReported(device, {TScanReq::REQ_MMSI, TScanReq::REQ_SSD});
        // A missing model leads the list. The comma is added only when other items are missing
        // too.
        if (device.DeviceModel.isEmpty())
            missing.prepend(missing.isEmpty() ? QStringLiteral("Model and versions")
                                              : QStringLiteral("Model and versions, "));
        // An empty list ends cleanly; otherwise the missing items are reported.
        s.EndReported(missing);
    }
};

} // namespace

std::unique_ptr<TCtlCommand> MakeInfoCommand()
{
    return std::make_unique<TInfoCommand>();
}
