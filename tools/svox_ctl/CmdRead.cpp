// read: the whole configuration, as ITEM=VALUE lines or as a configuration copy.
#include "Commands.h"
#include "CtlOutput.h"
#include "CtlSession.h"
#include "ItemValues.h"

namespace {

class TReadCommand : public TCtlCommand {
public:
    void Connected(TCtlSession &s) override
    {
        if (s.Out().Json()) {
            TConfigBackup copy = s.Device();
            copy.Date = QDateTime::currentDateTimeUtc();
            s.Out().DataBytes(ConfigBackup::Write(copy));
        } else {
            s.Out().Data(ItemValues::Lines(s.Device()).join(u'\n'));
        }
        // What the device left unanswered is not in the output: said, and not a clean end.
        s.EndReported(ConfigBackup::NotReported(s.Device()));
    }
};

} // namespace

std::unique_ptr<TCtlCommand> MakeReadCommand()
{
    return std::make_unique<TReadCommand>();
}
