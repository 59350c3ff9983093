#pragma once
// RMC on its pool task (RunGPSTask): decoded off the user-interface thread and shown by a queued
// step of the GNSS tab. The receiver's status sentences travel with the diagnostics lines.
#include <QString>

class TNMEA2_InfoBox;
class TPageDiagGnss;
class TRxLists;

class TGnssLineTask {
public:
    TGnssLineTask(TRxLists &store, TNMEA2_InfoBox &infoBox, TPageDiagGnss &page)
        : FStore(store), FInfoBox(infoBox), FPage(page)
    {
    }

    // RMC: the info box and the store's own position take the record (under the store's
    // ship-list lock), then the GNSS tab shows it. A line that does not decode changes nothing.
    void RunGPSTask(const QString &line);

private:
    TRxLists &FStore;
    TNMEA2_InfoBox &FInfoBox;
    TPageDiagGnss &FPage;
};
