#pragma once
// The handler bodies the dispatcher runs for lines that belong to the target store and to the
// status, GNSS and sent-data pages. AIS lines go into the store, lamps, readings, alarms and the
// receiver's status sentences to the diagnostics tabs, RMC to the GNSS tab, own-vessel lines to
// the sent-data tab. The window hands them to the dispatcher as its TLineTasks.
#include "GnssLineTask.h"

#include <QString>

class TDiagLineTask;
class TPageSentData;
class TRxLists;

class TTargetLineTasks {
public:
    TTargetLineTasks(TRxLists &store, const TDiagLineTask &diag, TGnssLineTask gnss, TPageSentData &sent)
        : FStore(store), FDiag(diag), FGnss(gnss), FSent(sent)
    {
    }

    void RunDiagTask(const QString &line);
    void RunGPSTask(const QString &line);
    void RunSentTask(const QString &line);
    void RunReceivedTask_Single(const QString &line);
    void RunReceivedTask_Multi(const QString &line);

private:
    TRxLists &FStore;
    const TDiagLineTask &FDiag;
    TGnssLineTask FGnss;
    TPageSentData &FSent;
};
