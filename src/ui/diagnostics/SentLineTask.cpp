/*
 * Decodes an own-vessel line off the GUI thread and queues its display onto the page's thread.
 */
#include "SentLineTask.h"

#include "PageSentData.h"

#include <QMetaObject>

void RunSentLine(TPageSentData &page, const QString &line)
{
    if (line.isEmpty())
        return;
    TSentDecode d = SentLine_Decode(line);
    if (!d.DataToUI)
        return;
    // The decoded record is moved into the queued lambda, so the call does not depend on this
    // stack frame.
    QMetaObject::invokeMethod(
        &page, [&page, d = std::move(d)] { page.ShowSent(d); }, Qt::QueuedConnection);
}
