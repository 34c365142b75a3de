#pragma once
// The chart window's controls as it arranges and fills them.

class ChartRecord;
class ChartWindow;
class QComboBox;

// Lays out window's controls in two rows above its views, which take the rest, in tab order.
void LayOutChartControls(ChartWindow& window);
// Lists in list the orders to pick, shown chosen: the recorded ones, then all above the largest.
void FillOrderList(QComboBox& list, const ChartRecord& orders, int shown);
