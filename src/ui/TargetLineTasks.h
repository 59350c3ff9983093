#pragma once
// The handler bodies the dispatcher runs for lines that belong to the target store and to the
// status, GNSS and sent-data pages. AIS lines go into the store, GNSS lines to the GNSS tab,
// own-vessel lines to the sent-data tab; the status page's handler arrives with its page.
#include "GnssLineTask.h"
#include "uMR_ExchangeIntf.h"

class TPageSentData;
class TRxLists;

class TTargetLineTasks : public ILineTasks {
public:
    TTargetLineTasks(TRxLists &store, TGnssLineTask gnss, TPageSentData &sent)
        : FStore(store), FGnss(gnss), FSent(sent)
    {
    }

    void RunDiagTask(const QString &line) override;
    void RunGPSTask(const QString &line) override;
    void RunSentTask(const QString &line) override;
    void RunReceivedTask_Single(const QString &line) override;
    void RunReceivedTask_Multi(const QString &line) override;

private:
    TRxLists &FStore;
    TGnssLineTask FGnss;
    TPageSentData &FSent;
};
