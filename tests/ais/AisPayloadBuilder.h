#pragma once
// Builds armoured AIS payloads and sentences field by field, so a test can put any value into
// any field without hand-armouring.
#include "uMR_NMEA_Codec.h"

#include <QString>
#include <cstdint>
#include <ostream>
#include <vector>

// Readable failure messages for texts.
inline void PrintTo(const QString &text, std::ostream *os) {
    *os << '"' << text.toStdString() << '"';
}

class AisPayloadBuilder {
public:
    explicit AisPayloadBuilder(int type, int bits = 168) : fBits(bits, 0) { Set(0, 6, type); }

    AisPayloadBuilder &Set(int first, int width, uint64_t value) {
        for (int i = 0; i < width; ++i)
            fBits.at(first + i) = (value >> (width - 1 - i)) & 1;
        return *this;
    }

    // Six-bit text: '@'..'_' are 0..31, ' '..'?' are 32..63.
    AisPayloadBuilder &Text(int first, const QString &text) {
        for (int i = 0; i < text.size(); ++i) {
            const int c = text[i].unicode();
            Set(first + 6 * i, 6, c >= 64 ? c - 64 : c);
        }
        return *this;
    }

    QString Payload() const {
        QString out;
        for (size_t k = 0; k * 6 < fBits.size(); ++k) {
            int v = 0;
            for (size_t j = 0; j < 6; ++j)
                v = v * 2 + (k * 6 + j < fBits.size() ? fBits[k * 6 + j] : 0);
            out += QChar(v < 40 ? v + 48 : v + 56);
        }
        return out;
    }

private:
    std::vector<int> fBits;
};

// "!" + body + "*" + checksum, as the device sends AIS sentences.
inline QString AisSentence(const QString &body) {
    return u'!' + body + u'*' + NMEA_Checksum(body);
}
