#pragma once
// The column of eight lamps beside the page area (Layout_LED). The diagnostics display colours
// them; without a device all are black with their glow off.
#include <QWidget>
#include <cstdint>

class QLabel;

class TLedRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int Count = 8;
    // The lamps, top to bottom.
    enum TLamp : int { OK, RX, TX, RXOnly, Warning, SRM, Error, Alert };
    explicit TLedRow(QWidget *parent = nullptr);

    // Lamp `index` (0 Power ... 7 Alert) on in its colour, or off (black, no glow).
    void SetLamp(int index, bool on);
    void SetAllOff();

private:
    QLabel *FLamps[Count];
};
