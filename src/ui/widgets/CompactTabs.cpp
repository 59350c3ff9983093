#include "CompactTabs.h"

#include <QProxyStyle>
#include <QStyleFactory>
#include <QTabBar>

namespace {
class TCompactTabStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? value / 2 : value;
    }
};
} // namespace

void CompactTabs(QTabBar &bar)
{
    // The proxy owns its copy of the bar's style; the bar owns the proxy.
    auto *style = new TCompactTabStyle(QStyleFactory::create(bar.style()->name()));
    style->setParent(&bar);
    bar.setStyle(style);
}
