#pragma once
// Reassembly of AIS messages that arrive as two or three !AIVDM sentences. The parts of a
// message share a sequential message identifier (0..9) and a radio channel; they are collected
// in one table shared by every line handler until the message is complete.
#include <QMutex>
#include <QString>
#include <array>
#include <cstdint>

// One slot of the table, for one sequential message identifier.
struct TNMEA2_VDx_MultiItem {
    QString Channel;               // channel field of the last part stored
    int32_t NumberOfSentences = 0; // sentence count of the message being collected
    int32_t SentenceNo = 0;        // not written by the assembly
    int32_t Used = 0;              // bit k-1 set: part k present
    std::array<QString, 3> Payload;
};

// The table of the ten identifiers. Getters with an index outside 0..9 (or a part outside
// 0..2) give -1 or an empty text; setters with such an index do nothing.
class TNMEA2_VDX_MultiList {
public:
    static constexpr int SlotCount = 10;
    static constexpr int MaxSentences = 3;

    QString Channel(int index) const;
    void SetChannel(int index, const QString &channel);
    int32_t NumberOfSentences(int index) const;
    void SetNumberOfSentences(int index, int32_t count);
    int32_t SentenceNo(int index) const;
    void SetSentenceNo(int index, int32_t number);
    int32_t Used(int index) const;
    void SetUsed(int index, int32_t mask);
    QString Payload(int index, int sentNo) const;
    void SetPayload(int index, int sentNo, const QString &payload);

    // Serialises every read and write of the table, from the first look at a slot to the
    // joined result.
    QMutex CritSect;

private:
    static bool validSlot(int index) { return index >= 0 && index < SlotCount; }
    static bool validPart(int sentNo) { return sentNo >= 0 && sentNo < MaxSentences; }

    std::array<TNMEA2_VDx_MultiItem, SlotCount> FMultiSentence;
};

// The program's one table, created on first use and kept until the program ends.
TNMEA2_VDX_MultiList &NMEA_VDx_MultiList();

// One evaluation of one line; created by the caller for the line and dropped after use.
class TNMEA2_MultiEval {
public:
    // Offers one line; true when it completed a message, whose joined payload is then in
    // VDx_Payload().
    bool VDM_MultiSentence(const QString &InputStr);

    const QString &VDx_Payload() const { return fPayload; }
    const QString &AIS_Chan() const { return fChannel; }

private:
    QString fPayload;
    QString fChannel; // never set by the assembly
};
