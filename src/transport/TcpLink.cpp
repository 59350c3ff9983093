#include "TcpLink.h"

#include "EventWait.h"
#include "NetworkDefaults.h"
#include "uMR_NMEA_Codec.h"

namespace {
// How long a close waits for the socket to let go after the pending writes.
constexpr int kCloseWaitMs = 5000;

} // namespace

TTcpLink::TTcpLink(bool loopbackOnly, QObject *parent) : TDeviceLink(parent), FLoopbackOnly(loopbackOnly)
{
    FConnectTimer.setSingleShot(true);
    FConnectTimer.setInterval(ConnectTimeoutMs);
    FReadTimer.setSingleShot(true);
    FReadTimer.setInterval(ReadTimeoutMs);
    connect(&FConnectTimer, &QTimer::timeout, this, &TTcpLink::OnConnectTimeout);
    connect(&FReadTimer, &QTimer::timeout, this, &TTcpLink::OnReadTimeout);
    connect(&FSocket, &QTcpSocket::connected, this, &TTcpLink::OnConnected);
    connect(&FSocket, &QTcpSocket::readyRead, this, &TTcpLink::OnReadyRead);
    connect(&FSocket, &QTcpSocket::errorOccurred, this, &TTcpLink::OnError);
    // A close by the server without a socket error still ends the session.
    connect(&FSocket, &QTcpSocket::disconnected, this, [this] {
        if (FReading)
            FailRead(QStringLiteral("Connection closed gracefully."));
    });
}

TTcpLink::~TTcpLink()
{
    FSocket.disconnect(this);
    FSocket.abort();
}

bool TTcpLink::IsOpen() const
{
    return FSocket.state() == QAbstractSocket::ConnectedState;
}

void TTcpLink::Connect(const QString &host, quint16 port)
{
    if (IsOpen()) {
        emit LinkLog(QStringLiteral("Already connected. Try again."));
        EndReader();
        emit LinkDisconnected();
        return;
    }
    if (FConnecting)
        return;
    if (FLoopbackOnly && !NetworkDefaults::IsLoopbackHost(host.trimmed())) {
        FailConnect(QStringLiteral("Only loopback hosts in loopback mode."));
        return;
    }
    FConnecting = true;
    FLines.Clear();
    FConnectTimer.start();
    FSocket.connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
}

void TTcpLink::OnConnected()
{
    if (!FConnecting)
        return;
    FConnecting = false;
    FConnectTimer.stop();
    // Sentences are short and the callers pause between them: each must leave at once.
    FSocket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    emit LinkLog(QStringLiteral("Open WiFi-Port."));
    FReading = true;
    FReadTimer.start();
    emit LinkLog(QStringLiteral("Thread started."));
    emit ReadoutRequested();
    if (FReading && FSocket.bytesAvailable() > 0)
        QTimer::singleShot(0, this, &TTcpLink::ReaderPass);
}

void TTcpLink::OnConnectTimeout()
{
    if (FConnecting)
        FailConnect(QStringLiteral("Connect timed out."));
}

void TTcpLink::FailConnect(const QString &reason)
{
    FConnecting = false;
    FConnectTimer.stop();
    FSocket.abort();
    emit LinkLog(QStringLiteral("Exception while connecting: ") + reason);
    emit LinkDisconnected();
}

void TTcpLink::OnError(QAbstractSocket::SocketError)
{
    if (FConnecting)
        FailConnect(FSocket.errorString());
    else if (FReading)
        FailRead(FSocket.errorString());
}

void TTcpLink::OnReadyRead()
{
    if (FReading)
        ReaderPass();
}

void TTcpLink::ReaderPass()
{
    // A line handed over may run nested event processing; a pass started from there would
    // hand over later lines before the rest of this read, so it waits for the outer pass.
    if (FInPass || !FReading)
        return;
    FInPass = true;
    FLines.Append(FSocket.readAll());
    bool tooLong = false;
    QString line;
    while (FReading) {
        const TLfLineReader::TNext next = FLines.Next(line);
        if (next == TLfLineReader::TNext::NoLine)
            break;
        if (next == TLfLineReader::TNext::TooLong) {
            tooLong = true;
            break;
        }
        FReadTimer.start(); // the read time-out counts from the last complete line
        emit LineReceived(line);
    }
    FInPass = false;
    if (tooLong && FReading) {
        FailRead(QStringLiteral("Line longer than %1 bytes.").arg(MaxLineBytes));
        return;
    }
    // What arrived meanwhile is read in the next pass, after the other pending events: a
    // device that sends without pause cannot hold the user interface in this loop.
    if (FReading && FSocket.bytesAvailable() > 0)
        QTimer::singleShot(0, this, &TTcpLink::ReaderPass);
}

void TTcpLink::OnReadTimeout()
{
    if (!FReading)
        return;
    FReadTimer.start();
    // A silent device does not end the link: the dispatcher learns of the silence.
    emit LineReceived(QString());
}

void TTcpLink::FailRead(const QString &reason)
{
    emit LinkLog(QStringLiteral("EThread: ") + reason);
    WIFI_Terminate();
    EndReader();
    emit LinkLost(reason);
}

void TTcpLink::WIFI_Terminate()
{
    if (FReading) {
        emit LinkLog(QStringLiteral("Stop Thread."));
        FReading = false;
        FReadTimer.stop();
    }
    emit LinkDisconnected();
}

void TTcpLink::EndReader()
{
    FReading = false;
    FReadTimer.stop();
    FLines.Clear();
    FSocket.abort();
}

void TTcpLink::WriteSentence(const QString &body)
{
    if (!IsOpen())
        return;
    const QString line = NMEA_BuildSentence(body);
    FSocket.write(SevenBitText((line + QLatin1String("\r\n")).toLatin1()));
    FSocket.flush(); // callers pause between sentences: each must leave now
    emit LineSent(line);
}

void TTcpLink::DisconnectWiFi(bool sendClosing)
{
    if (sendClosing && IsOpen())
        emit ClosingSequenceWanted();
    if (FConnecting) {
        FConnecting = false;
        FConnectTimer.stop();
        FSocket.abort();
    }
    WIFI_Terminate();
    FLines.Clear();
    if (FSocket.state() != QAbstractSocket::UnconnectedState) {
        // The closing sentences still queued go out before the socket closes.
        FSocket.disconnectFromHost();
        WaitUntil([this] { return FSocket.state() == QAbstractSocket::UnconnectedState; }, kCloseWaitMs);
        FSocket.abort();
    }
    emit LinkLog(QStringLiteral("Port closed."));
    emit LinkScrollLog();
    emit LinkDisconnected();
}

void TTcpLink::Close()
{
    FConnecting = false;
    FConnectTimer.stop();
    FReading = false;
    FReadTimer.stop();
    FLines.Clear();
    if (FSocket.state() != QAbstractSocket::UnconnectedState) {
        FSocket.flush(); // the closing sentences leave before the socket closes
        FSocket.disconnectFromHost();
    }
}
