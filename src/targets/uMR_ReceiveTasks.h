#pragma once
// The receive path of AIS lines into the target store. The dispatcher starts one task per
// !AIVDM line on the shared pool; each decodes its line and parks the result with Add_New.
#include "uMR_Receive.h"

#include <QFuture>
#include <QString>

// One-sentence line: messages 1 (and 2, 3), 18, 24A and 24B go to the store; everything else,
// including a one-sentence message 5, is dropped.
void ReceivedLine_Single(TRxLists &lists, const QString &line);
// Part of a multi-sentence message: offered to the shared assembly; a completed message 5
// goes to the store.
void ReceivedLine_Multi(TRxLists &lists, const QString &line);

// The same as pool tasks on QThreadPool::globalInstance(). The store must outlive the tasks.
QFuture<void> RunReceivedTask_Single(TRxLists &lists, const QString &line);
QFuture<void> RunReceivedTask_Multi(TRxLists &lists, const QString &line);
