#pragma once
// Reading fields out of an armoured payload. Message bit 6k + j is bit 5 - j of character k, so
// a field of w bits at bit b is a plain big-endian read across characters b div 6 to
// (b + w - 1) div 6.
#include "uMR_AIS_Codec.h"

#include <QString>
#include <cstdint>

// Borrows the payload text, which must outlive the reader. Characters past the end of the text
// read as six-bit 0: a payload cut short decodes with its missing fields zero (texts '@'), and
// nothing is ever read beyond the text.
class TAIS_BitReader {
public:
    explicit TAIS_BitReader(const QString &payload) : FData(payload.constData()), FSize(payload.size()) {}

    // Six-bit value of character `index`; 0 past the end.
    uint32_t Value(qsizetype index) const
    {
        return index < FSize ? static_cast<uint32_t>(AIS_6BitValue(FData[index])) : 0u;
    }

    // Unsigned field of `width` bits (1..30) starting at message bit `first` (>= 0).
    uint32_t Bits(int first, int width) const
    {
        uint32_t result = 0;
        while (width > 0) {
            const int inChar = first % 6;
            const int take = width < 6 - inChar ? width : 6 - inChar;
            const uint32_t chunk = (Value(first / 6) >> (6 - inChar - take)) & ((1u << take) - 1u);
            result = (result << take) | chunk;
            first += take;
            width -= take;
        }
        return result;
    }

    // Six-bit text character whose bits start at `offset`.
    QChar Char(int offset) const { return AIS_6BitChar(static_cast<int32_t>(Bits(offset, 6))); }

    // `count` text characters at offsets offset + 6i, as converted (no cleaning).
    QString Text(int offset, int count) const
    {
        QString text(count, Qt::Uninitialized);
        for (int i = 0; i < count; ++i)
            text[i] = Char(offset + 6 * i);
        return text;
    }

private:
    const QChar *FData;
    qsizetype FSize;
};
