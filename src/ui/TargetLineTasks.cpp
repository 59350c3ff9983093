/*
 * Forwards the dispatcher's lines: single-part and multi-part received lines go into the target
 * store, diagnostics and GPS lines go to the GNSS handler, and sent lines go to the sent-data
 * handler.
 */
#include "TargetLineTasks.h"

#include "SentLineTask.h"
#include "uMR_ReceiveTasks.h"

void TTargetLineTasks::RunReceivedTask_Single(const QString &line)
{
    ReceivedLine_Single(FStore, line);
}

void TTargetLineTasks::RunReceivedTask_Multi(const QString &line)
{
    ReceivedLine_Multi(FStore, line);
}

void TTargetLineTasks::RunDiagTask(const QString &line)
{
    // The GNSS tab's share of the diagnostics lines.
    FGnss.RunGnssStatus(line);
}

void TTargetLineTasks::RunGPSTask(const QString &line)
{
    FGnss.RunGPSTask(line);
}

void TTargetLineTasks::RunSentTask(const QString &line)
{
    RunSentLine(FSent, line);
}
