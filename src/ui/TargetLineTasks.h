#pragma once
// The handler bodies the dispatcher runs for lines that belong to the target store and to the
// status, GNSS and sent-data pages. AIS lines go into the store; the pages' handlers arrive
// with their pages.
#include "uMR_ExchangeIntf.h"

class TDiagLineTask;
class TRxLists;

class TTargetLineTasks : public ILineTasks {
public:
    TTargetLineTasks(TRxLists &store, const TDiagLineTask &diag) : FStore(store), FDiag(diag) {}

    void RunDiagTask(const QString &line) override;
    void RunGPSTask(const QString &) override {}
    void RunSentTask(const QString &) override {}
    void RunReceivedTask_Single(const QString &line) override;
    void RunReceivedTask_Multi(const QString &line) override;

private:
    TRxLists &FStore;
    const TDiagLineTask &FDiag;
};
