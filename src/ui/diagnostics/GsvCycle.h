#pragma once
// One cycle of GSV sentences: the receiver lists the satellites in view over several sentences,
// four to a sentence, the first one marked. A cycle is complete once it has listed as many
// satellites as its sentences say are in view; one that a missing, damaged or foreign sentence
// interrupts is dropped, and so are sentences before the first start of a cycle.
#include <QList>
#include <QString>
#include <cstdint>

struct TNMEA_GSV;

class TGsvCycle {
public:
    struct TSat {
        QString Id;
        int32_t Snr;
        bool operator==(const TSat &) const = default;
    };
    // Satellites kept per cycle; a count of some millions in view must not grow the list.
    static constexpr int32_t MaxSats = 64;

    // Takes the next sentence; true when it completes a cycle, which InView and Sats then give.
    bool Take(const TNMEA_GSV &gsv);
    // Forgets the cycle being collected (the link went down).
    void Reset();

    // Satellites in view, as the complete cycle says.
    int32_t InView() const { return FInView; }
    // The satellites with an SNR, in the order listed (at most MaxSats).
    const QList<TSat> &Sats() const { return FSats; }

private:
    bool Drop();

    bool FOpen = false;  // between the first sentence of a cycle and its completion
    QString FInViewText; // as the first sentence says it; every later one must say the same
    int32_t FInView = 0;
    int32_t FListed = 0; // satellites listed so far, with or without an SNR
    QList<TSat> FSats;
};
