#pragma once
// What the version popup needs from the window.
#include <QString>

class IVersionHost {
public:
    virtual ~IVersionHost() = default;
    // The information popup, window modal.
    virtual void ShowInformation(const QString &text) = 0;
    // Opens the information popup asking whether a new key may replace the present one; its
    // "Yes" requests the key.
    virtual void AskNewKey(const QString &question) = 0;
    // Asks the device for a new key (its reply comes back through ShowKey).
    virtual void RequestKey() = 0;
    // Sends the factory command with the PIN now in the settings model.
    virtual void SendFactoryReset() = 0;
    // Before the updater takes the USB port: closes it when it is open (no closing sentences).
    virtual void ReleaseUsbPort() = 0;
};
