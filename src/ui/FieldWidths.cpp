#include "FieldWidths.h"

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
        edit->setMaximumWidth(CharsWidth(edit, qMin(edit->maxLength(), kWidestChars) + 1));
    }
    for (QComboBox *box : root.findChildren<QComboBox *>()) {
        if (HasOwnMaximum(box))
            continue;
        box->setMaximumWidth(qMax(box->minimumSizeHint().width(), CharsWidth(box, kWidestListChars)));
    }
    for (QAbstractSpinBox *box : root.findChildren<QAbstractSpinBox *>())
        if (!HasOwnMaximum(box))
            box->setMaximumWidth(box->sizeHint().width() * 2);
}
