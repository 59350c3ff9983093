#include "TargetLineTasks.h"

#include "uMR_ReceiveTasks.h"

void TTargetLineTasks::RunReceivedTask_Single(const QString &line)
{
    ReceivedLine_Single(fStore, line);
}

void TTargetLineTasks::RunReceivedTask_Multi(const QString &line)
{
    ReceivedLine_Multi(fStore, line);
}
