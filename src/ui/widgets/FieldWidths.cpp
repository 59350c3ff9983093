#include "FieldWidths.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>

namespace {
// Room for the frame and the cursor around the text of a field.
constexpr int kFramePadding = 16;
// A field whose length is not limited gets the width of this many characters.
constexpr int kWidestChars = 32;
// A list box holds its longest entry up to this many characters.
constexpr int kWidestListChars = 40;

bool HasOwnMaximum(const QWidget *w)
{
    return w->maximumWidth() != QWIDGETSIZE_MAX;
}

bool InsideItemView(const QWidget *w)
{
    for (w = w->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(w))
            return true;
    return false;
}

int CharsWidth(const QWidget *w, int chars)
{
    // A wide capital: upper-case names and call signs must fit.
    return w->fontMetrics().horizontalAdvance(QLatin1Char('M')) * chars + kFramePadding;
}
} // namespace

void FieldWidths::Cap(QWidget &root)
{
    for (QLineEdit *edit : root.findChildren<QLineEdit *>()) {
        // The text fields of list and number boxes follow their box.
        if (HasOwnMaximum(edit) || qobject_cast<QComboBox *>(edit->parentWidget()) ||
            qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
            continue;
        // Room for the hint the empty field shows, too.
        const int hint = edit->fontMetrics().horizontalAdvance(edit->placeholderText()) + kFramePadding;
        edit->setMaximumWidth(qMax(hint, CharsWidth(edit, qMin(edit->maxLength(), kWidestChars) + 1)));
    }
    for (QComboBox *box : root.findChildren<QComboBox *>()) {
        // A list box inside a grid fills its cell.
        if (HasOwnMaximum(box) || InsideItemView(box))
            continue;
        box->setMaximumWidth(qMax(box->minimumSizeHint().width(), CharsWidth(box, kWidestListChars)));
    }
    for (QAbstractSpinBox *box : root.findChildren<QAbstractSpinBox *>())
        if (!HasOwnMaximum(box))
            box->setMaximumWidth(box->sizeHint().width() * 2);
}
