#include "ChartControls.h"

#include "ChartRecord.h"
#include "ChartWindow.h"
#include "NumberText.h"

#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

void LayOutChartControls(ChartWindow& window)
{
    // The controls in a row above the views, which take the rest.
    auto* controls = new QHBoxLayout();
    controls->setContentsMargins(8, 6, 8, 4);
    controls->addWidget(window.rbOneOrder);
    controls->addWidget(window.rbAllOrders);
    controls->addSpacing(20);
    controls->addWidget(window.lbOrder);
    controls->addSpacing(4);
    controls->addWidget(window.cbOrder);
    controls->addStretch(1);
    controls->addWidget(window.btSave);
    // The limit theorem's views in a row of their own, below the first two,
    // and the handout's buttons under "Mentés...".
    auto* limitViews = new QHBoxLayout();
    limitViews->setContentsMargins(8, 0, 8, 4);
    limitViews->addWidget(window.rbFunction);
    limitViews->addWidget(window.rbConvergence);
    limitViews->addStretch(1);
    limitViews->addWidget(window.btPdf);
    limitViews->addWidget(window.btPrint);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(controls);
    layout->addLayout(limitViews);
    layout->addWidget(window.swViews, 1);

    const QList<QWidget*> order = {window.rbOneOrder, window.rbAllOrders,   window.cbOrder,    window.btSave,
                                   window.rbFunction, window.rbConvergence, window.btPdf,      window.btPrint,
                                   window.cvOneOrder, window.cvAllOrders,   window.cvFunction, window.cvConvergence};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void FillOrderList(QComboBox& list, const ChartRecord& orders, int shown)
{
    // The recorded orders, then every order above the largest of them, which
    // the core computes: no order is left out between them.
    QList<int> listed;
    for (int N = 1; N <= LargestLimitOrder; ++N) {
        if (N > orders.Largest() || orders.Has(N))
            listed.append(N);
    }
    const QSignalBlocker quiet(list);
    bool same = list.count() == listed.size();
    for (int i = 0; same && i < list.count(); ++i)
        same = list.itemData(i).toInt() == listed[i];
    if (!same) {
        list.clear();
        for (const int N : listed)
            list.addItem(QString::fromStdString(DecimalText(N)), N);
    }
    list.setCurrentIndex(list.findData(shown));
}
