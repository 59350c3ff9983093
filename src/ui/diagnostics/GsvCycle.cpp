/*
 * Collects the GSV sentences of one cycle: the first sentence fixes the in-view count and the
 * following ones must repeat it. Satellites with an SNR are gathered until the listed count
 * reaches that number. Any inconsistency resets the cycle through Drop, which always returns
 * false.
 */
#include "GsvCycle.h"

#include "uMR_NMEA_Codec.h"
#include "uMR_NMEA_Status.h"

bool TGsvCycle::Take(const TNMEA_GSV &gsv)
{
    if (gsv.FirstMultiSentence) {
        const auto inView = NMEA_ParseInt(gsv.SatInView);
        // A count that is unparsable or negative drops the sentence, and also abandons any cycle
        // already open.
        if (!inView || *inView < 0)
            return Drop();
        FOpen = true;
        FInViewText = gsv.SatInView;
        FInView = *inView;
        FListed = 0;
        FSats.clear();
    } else if (!FOpen || gsv.SatInView != FInViewText) {
        return Drop();
    }
    const std::pair<const QString *, const QString *> blocks[] = {{&gsv.SatID1, &gsv.SatSNR1},
                                                                  {&gsv.SatID2, &gsv.SatSNR2},
                                                                  {&gsv.SatID3, &gsv.SatSNR3},
                                                                  {&gsv.SatID4, &gsv.SatSNR4}};
    for (const auto &[id, snrText] : blocks) {
        if (id->isEmpty())
            continue;
        ++FListed;
        // A satellite in view that is not tracked has no SNR and no bar.
        if (snrText->isEmpty())
            continue;
        const auto snr = NMEA_ParseInt(*snrText);
        // An SNR that is present but unparsable drops the whole cycle.
        if (!snr)
            return Drop();
        if (FSats.size() < MaxSats)
            FSats << TSat{*id, *snr};
    }
    // With 9 in view, the listed count reaches 4, 8 and then 9, so only the third sentence returns
    // true.
    if (FListed < FInView)
        return false;
    FOpen = false;
    return true;
}

void TGsvCycle::Reset()
{
    FOpen = false;
}

bool TGsvCycle::Drop()
{
    FOpen = false;
    return false;
}
