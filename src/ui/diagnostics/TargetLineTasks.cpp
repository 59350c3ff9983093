/*
 * Each Run method hands its line to one handler: the diagnostics task, the store's single- or
 * multi-part receive function, the GNSS task or the sent-data decoder.
 */
#include "TargetLineTasks.h"

#include "DiagLineTask.h"
#include "SentLineTask.h"
#include "uMR_ReceiveTasks.h"

void TTargetLineTasks::RunDiagTask(const QString &line)
{
    FDiag.Run(line);
}

void TTargetLineTasks::RunReceivedTask_Single(const QString &line)
{
    ReceivedLine_Single(FStore, line);
}

void TTargetLineTasks::RunReceivedTask_Multi(const QString &line)
{
    ReceivedLine_Multi(FStore, line);
}

void TTargetLineTasks::RunGPSTask(const QString &line)
{
    FGnss.RunGPSTask(line);
}

void TTargetLineTasks::RunSentTask(const QString &line)
{
    RunSentLine(FSent, line);
}
