#pragma once
// Narrower tabs for a tab bar whose captions would not all fit the smallest window otherwise:
// the style's own tabs, with half the room either side of each caption.
class QTabBar;

void CompactTabs(QTabBar &bar);
