#include "uMR_NMEA_Multi.h"

#include "uMR_NMEA_Codec.h"

#include <QMutexLocker>
#include <QStringList>

QString TNMEA2_VDX_MultiList::Channel(int index) const
{
    return validSlot(index) ? FMultiSentence[index].Channel : QString();
}

void TNMEA2_VDX_MultiList::SetChannel(int index, const QString &channel)
{
    if (validSlot(index))
        FMultiSentence[index].Channel = channel;
}

int32_t TNMEA2_VDX_MultiList::NumberOfSentences(int index) const
{
    return validSlot(index) ? FMultiSentence[index].NumberOfSentences : -1;
}

void TNMEA2_VDX_MultiList::SetNumberOfSentences(int index, int32_t count)
{
    if (validSlot(index))
        FMultiSentence[index].NumberOfSentences = count;
}

int32_t TNMEA2_VDX_MultiList::SentenceNo(int index) const
{
    return validSlot(index) ? FMultiSentence[index].SentenceNo : -1;
}

void TNMEA2_VDX_MultiList::SetSentenceNo(int index, int32_t number)
{
    if (validSlot(index))
        FMultiSentence[index].SentenceNo = number;
}

int32_t TNMEA2_VDX_MultiList::Used(int index) const
{
    return validSlot(index) ? FMultiSentence[index].Used : -1;
}

void TNMEA2_VDX_MultiList::SetUsed(int index, int32_t mask)
{
    if (validSlot(index))
        FMultiSentence[index].Used = mask;
}

QString TNMEA2_VDX_MultiList::Payload(int index, int sentNo) const
{
    return validSlot(index) && validPart(sentNo) ? FMultiSentence[index].Payload[sentNo] : QString();
}

void TNMEA2_VDX_MultiList::SetPayload(int index, int sentNo, const QString &payload)
{
    if (validSlot(index) && validPart(sentNo))
        FMultiSentence[index].Payload[sentNo] = payload;
}

TNMEA2_VDX_MultiList &NMEA_VDx_MultiList()
{
    static TNMEA2_VDX_MultiList list;
    return list;
}

bool TNMEA2_MultiEval::VDM_MultiSentence(const QString &InputStr)
{
    QStringList fields;
    if (NMEA_Classify(InputStr, fields) != TNMEA_Typ::nmVDM || fields.size() < 6)
        return false;

    bool countOk = false, partOk = false, idOk = false;
    const int32_t count = fields[1].toInt(&countOk);
    const int32_t part = fields[2].toInt(&partOk);
    const int32_t id = fields[3].toInt(&idOk);
    const QString &channel = fields[4];
    // A line that cannot name a slot and a part is not stored: the table has 10 slots of 3.
    if (!countOk || !partOk || !idOk || id < 0 || id >= TNMEA2_VDX_MultiList::SlotCount)
        return false;

    TNMEA2_VDX_MultiList &list = NMEA_VDx_MultiList();
    QMutexLocker lock(&list.CritSect);
    if (count > TNMEA2_VDX_MultiList::MaxSentences) {
        list.SetUsed(id, 0);
        return false;
    }
    // A part beyond its count belongs to no message: stored, it would fill a place that the
    // completeness test of that count never looks at, and the slot would never complete.
    if (part < 1 || part > count)
        return false;

    // Another count or channel means a new message has started in this slot.
    if (count != list.NumberOfSentences(id) || channel != list.Channel(id))
        list.SetUsed(id, 0);
    list.SetChannel(id, channel);
    list.SetNumberOfSentences(id, count);
    list.SetPayload(id, part - 1, fields[5]);
    const int32_t used = list.Used(id) | (1 << (part - 1));
    list.SetUsed(id, used);

    if ((count == 2 && used == 3) || (count == 3 && used == 7)) {
        fPayload.clear();
        for (int k = 0; k < count; ++k)
            fPayload += list.Payload(id, k);
        list.SetUsed(id, 0);
        return true;
    }
    return false;
}
