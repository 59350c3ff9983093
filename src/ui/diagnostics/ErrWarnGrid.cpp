#include "ErrWarnGrid.h"

#include <QHeaderView>

TErrWarnGrid::TErrWarnGrid(const QString &objectName, QWidget *parent) : QTableWidget(1, 3, parent)
{
    setObjectName(objectName);
    // Headers say what the columns hold; the code and the countdown take the width of their
    // header or their text, the message the rest.
    setHorizontalHeaderLabels(
        {QStringLiteral("Code"), QStringLiteral("Message"), QStringLiteral("Left (s)")});
    horizontalHeaderItem(ColCountDown)
        ->setToolTip(QStringLiteral("Seconds until the message goes, unless the device reports it again"));
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(ColText, QHeaderView::Stretch);
    setWordWrap(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    HideTrailingRow();
}

void TErrWarnGrid::HideTrailingRow()
{
    // The row without a code only waits for the next code: drawn, it reads as an empty entry.
    for (int r = 0; r < rowCount(); ++r)
        setRowHidden(r, Cell(r, ColCode).isEmpty());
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
            HideTrailingRow();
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
        if (v <= 0)
            removeRow(r);
    }
    HideTrailingRow();
}
