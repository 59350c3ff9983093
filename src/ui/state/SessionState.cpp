/*
 * Applies the loopback rule between the state file and a session. A session in loopback mode sees
 * the loopback host instead of a remembered outside one, and what it leaves behind keeps the
 * remembered host unchanged.
 */
#include "SessionState.h"

TToolState TSessionState::Defaults()
{
    const NetworkDefaults real(false, QString());
    return TToolState{QString(), real.WifiHost(), real.WifiPort()};
}

TToolState TSessionState::ForSession(const TToolState &remembered, const NetworkDefaults &net)
{
    TToolState session = remembered;
    if (net.Loopback() && !session.Host.isEmpty() && !NetworkDefaults::IsLoopbackHost(session.Host))
        session.Host = net.WifiHost();
    return session;
}

TToolState TSessionState::ToRemember(const TToolState &remembered, const TToolState &ended,
                                     const NetworkDefaults &net)
{
    TToolState kept = ended;
    if (net.Loopback())
        kept.Host = remembered.Host;
    return kept;
}
