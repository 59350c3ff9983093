#pragma once
// The handler bodies the dispatcher runs for lines that belong to the target store and to the
// status, GNSS and sent-data pages. AIS lines go into the store; the pages' handlers arrive
// with their pages. The window hands them to the dispatcher as its TLineTasks.
#include <QString>

class TRxLists;

class TTargetLineTasks {
public:
    explicit TTargetLineTasks(TRxLists &store) : FStore(store) {}

    void RunDiagTask(const QString &) {}
    void RunGPSTask(const QString &) {}
    void RunSentTask(const QString &) {}
    void RunReceivedTask_Single(const QString &line);
    void RunReceivedTask_Multi(const QString &line);

private:
    TRxLists &FStore;
};
