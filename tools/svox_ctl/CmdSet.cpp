// set: writes items as a page's Save does, after checking every value with the pages' rules.
#include "Commands.h"
#include "CtlOutput.h"
#include "CtlSession.h"
#include "ItemValues.h"
#include "uMR_ExchangeItems.h"
#include "uMR_ScanSequencer.h"

#include <exception>

namespace {

using enum TScanReq;

// A device without an MMSI reports nine zeros; only then may one be written.
const QString kNoMmsi = QStringLiteral("000000000");

// The device's hardware switch holds the alarm that `assignment` switches: as on the pages, the
// switch cannot be changed then (its distance, time and radius can).
bool HeldByHardware(const TCtlSession &s, const QString &assignment)
{
    const std::optional<TScanReq> item = ItemValues::HardwareSwitchItem(assignment);
    const TReplyRecord *reply = item ? s.LastReply(*item) : nullptr;
    if (!reply)
        return false;
    if (const auto *cpa = std::get_if<TNMEA_CPA>(reply))
        return cpa->HWenabled;
    if (const auto *anchor = std::get_if<TNMEA_ANCHOR>(reply))
        return anchor->HWenabled;
    return false;
}

class TSetCommand : public TCtlCommand {
public:
    explicit TSetCommand(const TCtlArgs &args) : FArgs(args) {}

    QString Check() override
    {
        // Every value on a model of its own first: a refusal comes before anything is opened.
        TSVOX_Setting scratch;
        for (const QString &word : FArgs.Words) {
            const auto result = ItemValues::Assign(word, scratch);
            if (const auto *refusal = std::get_if<QString>(&result))
                return *refusal;
        }
        if (!FArgs.Mmsi.isEmpty() || !FArgs.ConfirmMmsi.isEmpty()) {
            if (FArgs.Mmsi != FArgs.ConfirmMmsi)
                return QStringLiteral("mmsi: refused, --mmsi and --confirm-mmsi differ");
            if (FArgs.Mmsi == kNoMmsi || !ConfigBackup::ApplyToSettings(REQ_MMSI, {FArgs.Mmsi}, scratch))
                return QStringLiteral("mmsi: refused, expected nine digits, not all zeros");
        }
        return QString();
    }

    void Connected(TCtlSession &s) override
    {
        TSVOX_Setting &model = s.Settings();
        const TSVOX_Setting device = model; // the device's values, as read out
        TReqSet touched;
        for (const QString &word : FArgs.Words) {
            if (HeldByHardware(s, word)) {
                s.End(CtlExit::Refused,
                      QStringLiteral("%1: refused, Hardware switch active! The device's switch holds it on; "
                                     "nothing was written.")
                          .arg(word.section(u'=', 0, 0)));
                return;
            }
            const auto result = ItemValues::Assign(word, model);
            if (const auto *refusal = std::get_if<QString>(&result)) {
                s.End(CtlExit::Usage, *refusal);
                return;
            }
            touched.Include(std::get<TScanReq>(result));
        }
        if (!FArgs.Mmsi.isEmpty()) {
            const auto mmsi = s.Device().Items.find(REQ_MMSI);
            const QString current = mmsi == s.Device().Items.end() ? QString() : mmsi->second.value(0);
            if (current != kNoMmsi) {
                s.End(
                    CtlExit::Refused,
                    QStringLiteral("mmsi: refused, the device has the MMSI %1; an MMSI is written only on a "
                                   "device that has none. Nothing was written.")
                        .arg(current.isEmpty() ? QStringLiteral("(not reported)") : current));
                return;
            }
            model.SetMMSI(FArgs.Mmsi);
            touched.Include(REQ_MMSI);
        }
        TReqSet job;
        for (TScanReq item : ConfigBackup::Items()) {
            if (!touched.Contains(item))
                continue;
            // The other fields of an item's sentence are the device's: without its reply they are unknown.
            if (!s.Device().Items.contains(item)) {
                s.End(CtlExit::Refused,
                      QStringLiteral("%1: the device did not report its values; nothing was written")
                          .arg(ConfigBackup::ItemLabel(item)));
                return;
            }
            try {
                const TExchangeItem &row = *ExchangeItem(item);
                if (row.SetBody(model) != row.SetBody(device))
                    job.Include(item);
            } catch (const std::exception &) {
                s.End(CtlExit::Usage, QStringLiteral("%1: the value cannot be sent; nothing was written")
                                          .arg(ConfigBackup::ItemLabel(item)));
                return;
            }
        }
        if (job.IsEmpty()) {
            s.End(CtlExit::Done,
                  QStringLiteral("The device already holds these values; nothing was written."));
            return;
        }
        s.Save(job, [&s](bool saved, const QString &detail) {
            if (saved)
                s.End(CtlExit::Done, QString::fromLatin1(ScanText::ProgOK));
            else
                s.End(CtlExit::Refused,
                      QStringLiteral("the save was not confirmed: ") +
                          (detail.isEmpty() ? QStringLiteral("an item was not answered") : detail));
        });
    }

private:
    TCtlArgs FArgs;
};

} // namespace

std::unique_ptr<TCtlCommand> MakeSetCommand(const TCtlArgs &args)
{
    return std::make_unique<TSetCommand>(args);
}
