#pragma once
// The GNSS lines on their pool tasks: RMC (RunGPSTask) and the receiver's status sentences GGA,
// GSV, GSA and MON-HW, each decoded off the user-interface thread and shown by a queued step
// of the GNSS tab.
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
    // GGA, GSV, GSA or MON-HW: queues the tab's step; any other line is left alone.
    void RunGnssStatus(const QString &line);

private:
    TRxLists &FStore;
    TNMEA2_InfoBox &FInfoBox;
    TPageDiagGnss &FPage;
};
