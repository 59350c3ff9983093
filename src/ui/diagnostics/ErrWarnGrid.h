#pragma once
// One of the two message lists of the diagnostics Status tab (errors, warnings): rows of code,
// message and countdown, always ending in exactly one row whose code is empty (kept, but not
// shown). A row lives while the device repeats its code; the window's clock counts the rows
// down.
#include <QTableWidget>

class TErrWarnGrid : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int ColCode = 0;
    static constexpr int ColText = 1;
    static constexpr int ColCountDown = 2;
    // Ticks a row lives after its code was last reported.
    static constexpr int Lifetime = 60;

    explicit TErrWarnGrid(const QString &objectName, QWidget *parent = nullptr);

    // The device reports `code`: its row gets the full lifetime again, or the trailing empty
    // row takes it (with its text) and a new empty row follows. An empty code is ignored: it
    // would turn the trailing row into a second row without a code.
    void Raise(const QString &code, const QString &text);
    // The first row with `code` ends within two ticks (countdown "1").
    void Expire(const QString &code);
    // Every row with a code ends within two ticks.
    void ExpireAll();
    // Both only ever shorten a row's life: the lamp reports come as often as the clock ticks,
    // and a row set back from "0" to "1" by each of them would never go.
    // One clock tick: each countdown that reads as a decimal integer drops by one; a row whose
    // countdown was already 0 or less is removed.
    void CountDown();

    QString Cell(int row, int col) const;

private:
    void SetCell(int row, int col, const QString &text);
    void HideTrailingRow();
    void Shorten(int row);
};
