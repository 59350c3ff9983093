// The line tap: both links, both directions, stamped in UTC; the WiFi link's silence marker
// (an empty line after each read time-out) is not a line the device sent.
#include "LineTap.h"
#include "TcpLink.h"
#include "UsbLink.h"

#include <gtest/gtest.h>

namespace {

TEST(LineTap, ReportsBothLinksBothWaysButNotTheSilenceMarker)
{
    TUsbLink usb;
    TTcpLink tcp(true);
    TLineTap tap;
    tap.Watch(usb);
    tap.Watch(tcp);
    std::vector<TTappedLine> seen;
    QObject::connect(&tap, &TLineTap::Tapped, [&](const TTappedLine &line) { seen.push_back(line); });

    const QDateTime before = QDateTime::currentDateTimeUtc();
    emit usb.LineSent(QStringLiteral("$PMRV,GET,MMSI*2B"));
    emit usb.LineReceived(QStringLiteral("$PMRV,RES,MMSI,211234560*3A"));
    emit tcp.LineReceived(QString());
    emit tcp.LineSent(QStringLiteral("$PMRV,GET,SSD*00"));
    emit tcp.LineReceived(QStringLiteral("!AIVDM,1,1,,A,x,0*00"));

    const std::pair<TLineDirection, const char *> expected[] = {
        {TLineDirection::TX, "$PMRV,GET,MMSI*2B"},
        {TLineDirection::RX, "$PMRV,RES,MMSI,211234560*3A"},
        {TLineDirection::TX, "$PMRV,GET,SSD*00"},
        {TLineDirection::RX, "!AIVDM,1,1,,A,x,0*00"},
    };
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].Direction, expected[i].first) << i;
        EXPECT_EQ(seen[i].Line, QLatin1String(expected[i].second)) << i;
        EXPECT_EQ(seen[i].Time.timeSpec(), Qt::UTC) << i;
        EXPECT_GE(seen[i].Time, i == 0 ? before : seen[i - 1].Time) << i;
    }
}

} // namespace
