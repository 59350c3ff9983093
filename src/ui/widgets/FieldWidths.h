#pragma once
// Fields as wide as what they hold: a nine-digit MMSI does not stretch over a wide window. Set
// once the window's pages exist; a field that has a maximum width of its own keeps it.
class QWidget;

namespace FieldWidths {
// Caps every text field, list box and number box under `root`.
void Cap(QWidget &root);
} // namespace FieldWidths
