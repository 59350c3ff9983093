#pragma once
// Builds armoured AIS payloads and sentences for tests and benchmarks: bit fields, six-bit text
// and armouring, written apart from the tool's decoders so that a fault in them is not hidden.
// Fields go either to a given bit (Set, Text) or one after the other (Put, PutText).
#include "uMR_NMEA_Codec.h"

#include <QString>
#include <cstdint>
#include <vector>

class AisBits {
public:
    // A message of `size` zero bits; Put and PutText start at its first bit and lengthen the
    // message when they pass its end.
    explicit AisBits(int size = 0) : fBits(size, 0) {}

    // The low `width` bits of `value` (two's complement for negatives), most significant first,
    // at bit `first`, which must lie inside the message.
    AisBits &Set(int first, int width, uint64_t value) {
        for (int i = 0; i < width; ++i)
            fBits.at(first + i) = (value >> (width - 1 - i)) & 1;
        return *this;
    }

    // Six-bit text at bit `first`, one character per six bits.
    AisBits &Text(int first, const QString &text) {
        for (int i = 0; i < text.size(); ++i)
            Set(first + 6 * i, 6, SixBit(text[i]));
        return *this;
    }

    // Set at the write position, which then moves past the field.
    AisBits &Put(uint64_t value, int width) {
        if (fAt + width > int(fBits.size()))
            fBits.resize(fAt + width, 0);
        Set(fAt, width, value);
        fAt += width;
        return *this;
    }

    // `chars` six-bit characters at the write position: the text cut or padded with '@'.
    AisBits &PutText(const QString &text, int chars) {
        for (int i = 0; i < chars; ++i)
            Put(SixBit(i < text.size() ? text[i] : QChar(u'@')), 6);
        return *this;
    }

    // The armoured payload; the last character is padded with zero bits.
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

    // The zero bits the payload's last character adds.
    int Fill() const { return int((6 - fBits.size() % 6) % 6); }

    // Six-bit code of a text character: '@'..'_' are 0..31, ' '..'?' are 32..63; other
    // characters keep the low six bits of the same offsets.
    static int SixBit(QChar c) {
        const int code = c.unicode();
        return (code >= 64 ? code - 64 : code) & 63;
    }

private:
    std::vector<int> fBits;
    int fAt = 0;
};

// "!" + body + "*" + checksum, as the device sends AIS sentences.
inline QString AisSentence(const QString &body) {
    return u'!' + body + u'*' + NMEA_Checksum(body);
}
