#pragma once
// The handler bodies the dispatcher runs for lines that belong to the target store and to the
// status, GNSS and sent-data pages. AIS lines go into the store, lamps, readings, alarms and the
// receiver's status sentences to the diagnostics tabs, RMC to the GNSS tab, own-vessel lines to
// the sent-data tab.
#include "GnssLineTask.h"
#include "uMR_ExchangeIntf.h"

class TDiagLineTask;
class TPageSentData;
class TRxLists;

class TTargetLineTasks : public ILineTasks {
public:
    TTargetLineTasks(TRxLists &store, const TDiagLineTask &diag, TGnssLineTask gnss, TPageSentData &sent)
        : FStore(store), FDiag(diag), FGnss(gnss), FSent(sent)
    {
    }

    void RunDiagTask(const QString &line) override;
    void RunGPSTask(const QString &line) override;
    void RunSentTask(const QString &line) override;
    void RunReceivedTask_Single(const QString &line) override;
    void RunReceivedTask_Multi(const QString &line) override;

private:
    TRxLists &FStore;
    const TDiagLineTask &FDiag;
    TGnssLineTask FGnss;
    TPageSentData &FSent;
};
