#pragma once
// Access to one USB HID device through the hidapi library, which is loaded at run time.
#include "Timing.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

struct hid_device_;
class THidWatch;

class EHidError : public std::runtime_error {
public:
    explicit EHidError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

struct THidDevice {
    QString DevicePath;
    uint16_t Vendor = 0;
    uint16_t Product = 0;
    uint16_t ReleaseNumber = 0;
    QString SerialNumber;
    QString Manufacturer;
    QString ProductName;
    uint16_t UsagePage = 0;
    uint16_t Usage = 0;
};
using THidDevices = QList<THidDevice>;

class THid;
using TDeviceArrivalEvent = std::function<void(THid *Sender, const QString &DeviceName)>;
using TDeviceRemovedEvent = std::function<void(THid *Sender, const QString &DeviceName)>;

class THid {
public:
    // `timing` paces the search for arriving and removed devices.
    explicit THid(TTiming timing = {});
    ~THid();
    THid(const THid &) = delete;
    THid &operator=(const THid &) = delete;

    // The library file: env SVOX_HIDAPI_LIBRARY, else the system's hidraw build of hidapi.
    static QString LibraryName();
    // Loads the library on first use and initialises it for the first holder.
    static void InitializeLibrary();
    static void UninitializeLibrary();
    static int LibraryRefCount();

    // Every HID device with these numbers (0 and 0 list every device), in the library's order.
    THidDevices Enumerate(uint16_t Vendor, uint16_t Product);
    void Open(uint16_t Vendor, uint16_t Product, const QString &SerialNumber = {});
    void Open(const QString &DevicePath);
    void Close();
    bool Checkalive() const { return Active(); }
    bool Active() const { return FDevice != nullptr; }
    void SetBlockingMode(bool Blocking);

    // The raw forms hand the library's result through: -1 error, 0 nothing read in time.
    int Write(const uint8_t *Data, size_t Size);
    int Read(uint8_t *Data, size_t Size);
    int Read(uint8_t *Data, size_t Size, int TimeoutMs);
    int SendFeatureReport(const uint8_t *Data, size_t Size);
    int GetFeatureReport(uint8_t *Data, size_t Size);
    // The checked forms raise EHidError with the library's error text on -1.
    int Write(const QByteArray &Data);
    QByteArray Read();
    QByteArray Read(int TimeoutMs);
    int SendFeatureReport(const QByteArray &Data);
    QByteArray GetFeatureReport(uint8_t Report);

    QString Manufacturer();
    QString ProductName();
    QString SerialNumber();
    QString Strings(int Index);
    bool HasString(int Index);
    QString LastError();

    const TDeviceArrivalEvent &OnDeviceArrival() const { return FOnDeviceArrival; }
    const TDeviceRemovedEvent &OnDeviceRemoved() const { return FOnDeviceRemoved; }
    // Setting a handler starts watching for USB devices; clearing both stops it.
    void SetOnDeviceArrival(TDeviceArrivalEvent handler);
    void SetOnDeviceRemoved(TDeviceRemovedEvent handler);
    bool StartNotification();
    bool StopNotification();
    bool Notifying() const { return FNotification != nullptr; }

private:
    void RequireActive() const;
    int Checked(int result);
    void UpdateNotification();
    QString ReadDeviceString(const std::function<int(wchar_t *, size_t)> &call);

    TTiming FTiming;
    hid_device_ *FDevice = nullptr;
    std::unique_ptr<THidWatch> FNotification;
    TDeviceArrivalEvent FOnDeviceArrival;
    TDeviceRemovedEvent FOnDeviceRemoved;
};
