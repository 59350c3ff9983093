/*
 * Keeps a three-column table of active codes, each with its message and a countdown in ticks.
 * Raise adds or refreshes a code, and Expire and ExpireAll cut a countdown to its last tick.
 * CountDown, called once per tick, decrements every numeric countdown and removes the rows that
 * have run out. An empty row at the end waits for the next raised code.
 */
#include "ErrWarnGrid.h"

#include <QHeaderView>

TErrWarnGrid::TErrWarnGrid(const QString &objectName, QWidget *parent) : QTableWidget(1, 3, parent)
{
    setObjectName(objectName);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setColumnWidth(ColCode, 30);
    setColumnWidth(ColText, 172);
    setColumnWidth(ColCountDown, 30);
    // The message takes the room a wider window gives.
    horizontalHeader()->setSectionResizeMode(ColText, QHeaderView::Stretch);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
}

QString TErrWarnGrid::Cell(int row, int col) const
{
    const QTableWidgetItem *cell = item(row, col);
    return cell ? cell->text() : QString();
}

void TErrWarnGrid::SetCell(int row, int col, const QString &text)
{
    if (QTableWidgetItem *cell = item(row, col))
        cell->setText(text);
    else
        setItem(row, col, new QTableWidgetItem(text));
}

void TErrWarnGrid::Raise(const QString &code, const QString &text)
{
    if (code.isEmpty())
        return;
    // Rows are scanned top down. A matching code only gets its countdown reset; otherwise the
    // first empty row takes the code and a fresh empty row is appended. If neither is found, the
    // code is not shown.
    const int rows = rowCount();
    for (int r = 0; r < rows; ++r) {
        const QString rowCode = Cell(r, ColCode);
        if (rowCode == code) {
            SetCell(r, ColCountDown, QString::number(Lifetime));
            return;
        }
        if (rowCode.isEmpty()) {
            SetCell(r, ColCode, code);
            SetCell(r, ColText, text);
            SetCell(r, ColCountDown, QString::number(Lifetime));
            insertRow(rows);
            return;
        }
    }
}

void TErrWarnGrid::Expire(const QString &code)
{
    if (code.isEmpty())
        return;
    for (int r = 0; r < rowCount(); ++r)
        if (Cell(r, ColCode) == code) {
            Shorten(r);
            return;
        }
}

void TErrWarnGrid::ExpireAll()
{
    for (int r = 0; r < rowCount(); ++r)
        if (!Cell(r, ColCode).isEmpty())
            Shorten(r);
}

void TErrWarnGrid::Shorten(int row)
{
    bool isNumber = false;
    const int v = Cell(row, ColCountDown).toInt(&isNumber, 10);
    // For example, 7 or a non-number becomes 1, while 1 or 0 stay as they are, so expiring never
    // lengthens a row's life.
    if (!isNumber || v > 1)
        SetCell(row, ColCountDown, QStringLiteral("1"));
}

void TErrWarnGrid::CountDown()
{
    // The indices present at the start, in order; the row that moves up into a removed row's
    // place waits for the next tick.
    const int rows = rowCount();
    for (int r = 0; r < rows && r < rowCount(); ++r) {
        bool isNumber = false;
        const int v = Cell(r, ColCountDown).toInt(&isNumber, 10);
        if (!isNumber)
            continue;
        SetCell(r, ColCountDown, QString::number(v - 1));
        // The check uses the old value: a row reading 1 shows 0 for one tick and is removed on the
        // next, when v is 0.
        if (v <= 0)
            removeRow(r);
    }
}
