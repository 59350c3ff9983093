/*
 * Loads the USB HID library at run time and wraps its calls in THid, which holds at most one open
 * device per object. The library is bound once per process under a mutex. Each THid raises a
 * shared count, the library is initialised for the first THid, and it is shut down when the count
 * returns to zero. The byte-array methods and the string readers turn a -1 result into EHidError
 * with the library's error text, while the raw pointer overloads pass the library's result
 * through. Setting either device handler creates a THidWatch that is given a device-path lister
 * and both callbacks, and clearing both handlers destroys it.
 */
#include "Hid.h"

#include "HidWatch.h"
#include "UpdateTiming.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <hidapi.h>

#ifdef Q_OS_UNIX
#include <dlfcn.h>
#endif

namespace {

constexpr int REPORT_BUFFER = 256;
// This is the default file name. THid::LibraryName replaces it when the SVOX_HIDAPI_LIBRARY
// environment setting is not empty.
const QString SystemLibrary = QStringLiteral("libhidapi-hidraw.so.0");
constexpr int STRING_BUFFER = 256;

// The entry points of the library, resolved in this order.
struct THidApi {
    decltype(&hid_init) init = nullptr;
    decltype(&hid_exit) exit = nullptr;
    decltype(&hid_enumerate) enumerate = nullptr;
    decltype(&hid_free_enumeration) free_enumeration = nullptr;
    decltype(&hid_open) open = nullptr;
    decltype(&hid_open_path) open_path = nullptr;
    decltype(&hid_write) write = nullptr;
    decltype(&hid_read_timeout) read_timeout = nullptr;
    decltype(&hid_read) read = nullptr;
    decltype(&hid_set_nonblocking) set_nonblocking = nullptr;
    decltype(&hid_send_feature_report) send_feature_report = nullptr;
    decltype(&hid_get_feature_report) get_feature_report = nullptr;
    decltype(&hid_close) close = nullptr;
    decltype(&hid_get_manufacturer_string) get_manufacturer_string = nullptr;
    decltype(&hid_get_product_string) get_product_string = nullptr;
    decltype(&hid_get_serial_number_string) get_serial_number_string = nullptr;
    decltype(&hid_get_indexed_string) get_indexed_string = nullptr;
    decltype(&hid_error) error = nullptr;
};

// Shared by every THid: loaded once per process, initialised while a THid exists.
struct TLibraryBinding {
    // The lock guards library and refCount. api is written once in LoadLibrary, while the lock is
    // held and before the first THid constructor returns, and Api() reads it without the lock.
    QMutex lock;
    QLibrary *library = nullptr; // stays loaded until the process ends
    THidApi api;
    int refCount = 0;
};

TLibraryBinding &Binding()
{
    // A function-local static is built on its first call, and the language makes that
    // initialisation thread-safe.
    static TLibraryBinding binding;
    return binding;
}

const THidApi &Api()
{
    return Binding().api;
}

// The system's text for a symbol that could not be resolved. QLibrary::resolve leaves its
// own error text untouched ("Unknown error"), so on Unix the loader is asked directly.
QString ResolveErrorText(const QLibrary &lib)
{
#ifdef Q_OS_UNIX
    // dlerror returns the loader's last error and clears it, so it must be read before any other
    // loader call.
    if (const char *text = dlerror())
        return QString::fromLocal8Bit(text);
#endif
    return lib.errorString();
}

// The loader's reason for refusing `name`. QLibrary's own text names the last of the file
// names it made up from `name` (other prefixes, suffixes and folders), not the file asked for,
// so on Unix the loader is asked once more with the name as given.
QString LoadErrorText(const QLibrary &lib, const QString &name)
{
#ifdef Q_OS_UNIX
    const QByteArray file = name.toLocal8Bit();
    // If the name loads as given, QLibrary failed on one of its derived names. The handle is
    // closed again and QLibrary's own text is used instead.
    if (void *handle = dlopen(file.constData(), RTLD_LAZY | RTLD_LOCAL)) {
        dlclose(handle);
    } else if (const char *text = dlerror()) {
        const QString reason = QString::fromLocal8Bit(text);
        const QString prefix = name + QStringLiteral(": ");
        // The loader puts the file name before its reason. That prefix is stripped because
        // LoadErrorMessage names the file itself.
        return reason.startsWith(prefix) ? reason.mid(prefix.size()) : reason;
    }
#endif
    return lib.errorString();
}

// What the operator needs to make the updater work: the library, its package and the setting.
QString LoadErrorMessage(const QString &name, const QString &reason)
{
    QString text =
        QStringLiteral("The USB HID library %1 cannot be loaded: %2.\n"
                       "The updater uses %3 from the Debian package libhidapi-hidraw0 (install it with "
                       "\"sudo apt install libhidapi-hidraw0\"), or the library file named in the "
                       "environment setting SVOX_HIDAPI_LIBRARY")
            .arg(name, reason, SystemLibrary);
    // The closing clause is added only when the environment setting chose a file other than the
    // default.
    if (name != SystemLibrary)
        text += QStringLiteral(", which names %1 now").arg(name);
    return text + u'.';
}

template <typename Fn>
bool Resolve(QLibrary &lib, Fn &slot, const char *name, QString &error)
{
    // resolve returns a generic function pointer, which is cast to the exact type taken from the
    // library's own declaration.
    slot = reinterpret_cast<Fn>(lib.resolve(name));
    if (!slot)
        error = ResolveErrorText(lib) + QStringLiteral(": ") + QLatin1String(name);
    return slot != nullptr;
}

void LoadLibrary(TLibraryBinding &b)
{
    // Once a load has succeeded, the library is never loaded again. Later THid objects only raise
    // the count.
    if (b.library)
        return;
    const QString name = THid::LibraryName();
    auto *lib = new QLibrary(name);
    if (!lib->load()) {
        const QString text = LoadErrorMessage(name, LoadErrorText(*lib, name));
        delete lib;
        throw EHidError(text);
    }
    THidApi api;
    QString error;
    // The && chain stops at the first symbol that is missing, so error names only that one.
    const bool ok =
        Resolve(*lib, api.init, "hid_init", error) && Resolve(*lib, api.exit, "hid_exit", error) &&
        Resolve(*lib, api.enumerate, "hid_enumerate", error) &&
        Resolve(*lib, api.free_enumeration, "hid_free_enumeration", error) &&
        Resolve(*lib, api.open, "hid_open", error) && Resolve(*lib, api.open_path, "hid_open_path", error) &&
        Resolve(*lib, api.write, "hid_write", error) &&
        Resolve(*lib, api.read_timeout, "hid_read_timeout", error) &&
        Resolve(*lib, api.read, "hid_read", error) &&
        Resolve(*lib, api.set_nonblocking, "hid_set_nonblocking", error) &&
        Resolve(*lib, api.send_feature_report, "hid_send_feature_report", error) &&
        Resolve(*lib, api.get_feature_report, "hid_get_feature_report", error) &&
        Resolve(*lib, api.close, "hid_close", error) &&
        Resolve(*lib, api.get_manufacturer_string, "hid_get_manufacturer_string", error) &&
        Resolve(*lib, api.get_product_string, "hid_get_product_string", error) &&
        Resolve(*lib, api.get_serial_number_string, "hid_get_serial_number_string", error) &&
        Resolve(*lib, api.get_indexed_string, "hid_get_indexed_string", error) &&
        Resolve(*lib, api.error, "hid_error", error);
    if (!ok) {
        // Nothing has been stored in b yet, so the next THid tries the whole load again.
        lib->unload();
        delete lib;
        throw EHidError(error);
    }
    // The entry points and the library are stored only after every symbol has resolved.
    b.api = api;
    b.library = lib;
}

QString WideText(const wchar_t *text)
{
    // A null pointer becomes an empty QString.
    return text ? QString::fromWCharArray(text) : QString();
}

} // namespace

QString THid::LibraryName()
{
    const QString configured = qEnvironmentVariable("SVOX_HIDAPI_LIBRARY");
    return configured.isEmpty() ? SystemLibrary : configured;
}

void THid::InitializeLibrary()
{
    TLibraryBinding &b = Binding();
    QMutexLocker locker(&b.lock);
    LoadLibrary(b);
    // hid_init runs only for the first user. If it fails, the count is not raised and the THid
    // constructor throws, so no destructor will later lower the count.
    if (b.refCount == 0 && b.api.init() == -1)
        throw EHidError(QStringLiteral("Can't initialize HIDAPI library"));
    ++b.refCount;
}

void THid::UninitializeLibrary()
{
    TLibraryBinding &b = Binding();
    QMutexLocker locker(&b.lock);
    // This keeps the count from going below zero when there are more calls than initialisations.
    if (b.refCount < 1)
        return;
    // The count is lowered before hid_exit runs, so a failing exit still leaves it at zero.
    if (--b.refCount == 0 && b.api.exit() == -1)
        throw EHidError(QStringLiteral("Can't uninitialize HIDAPI library"));
}

int THid::LibraryRefCount()
{
    TLibraryBinding &b = Binding();
    QMutexLocker locker(&b.lock);
    return b.refCount;
}

THid::THid(TTiming timing) : FTiming(timing)
{
    InitializeLibrary();
}

THid::~THid()
{
    // The watch dies with the object, so no device event can reach it afterwards.
    FNotification.reset();
    // The device is closed before the last library shutdown, because closing still calls into the
    // library.
    Close();
    try {
        UninitializeLibrary();
    } catch (const EHidError &) {
        // Nothing a destructor could do about it.
    }
}

THidDevices THid::Enumerate(uint16_t Vendor, uint16_t Product)
{
    THidDevices devices;
    // Vendor and product 0 list every device. The returned linked list belongs to the library and
    // is freed below once it has been copied.
    hid_device_info *list = Api().enumerate(Vendor, Product);
    for (const hid_device_info *d = list; d; d = d->next) {
        THidDevice dev;
        dev.DevicePath = QString::fromLocal8Bit(d->path);
        dev.Vendor = d->vendor_id;
        dev.Product = d->product_id;
        dev.ReleaseNumber = d->release_number;
        dev.SerialNumber = WideText(d->serial_number);
        dev.Manufacturer = WideText(d->manufacturer_string);
        dev.ProductName = WideText(d->product_string);
        dev.UsagePage = d->usage_page;
        dev.Usage = d->usage;
        devices.append(dev);
    }
    if (list)
        Api().free_enumeration(list);
    return devices;
}

void THid::Open(uint16_t Vendor, uint16_t Product, const QString &SerialNumber)
{
    if (Active())
        throw EHidError(QStringLiteral("Can't perform this operation on an active HID device"));
    const std::wstring serial = SerialNumber.toStdWString();
    // An empty serial number is passed as null, so the library opens a device by vendor and
    // product alone.
    FDevice = Api().open(Vendor, Product, SerialNumber.isEmpty() ? nullptr : serial.c_str());
    if (!FDevice)
        throw EHidError(QStringLiteral("Can't open HID device"));
}

void THid::Open(const QString &DevicePath)
{
    if (Active())
        throw EHidError(QStringLiteral("Can't perform this operation on an active HID device"));
    // The byte array built for the path lives until the end of the statement, so the pointer stays
    // valid during the call.
    FDevice = Api().open_path(DevicePath.toLocal8Bit().constData());
    if (!FDevice)
        throw EHidError(QStringLiteral("Can't open HID device"));
}

void THid::Close()
{
    if (!FDevice)
        return;
    Api().close(FDevice);
    FDevice = nullptr;
}

void THid::RequireActive() const
{
    if (!Active())
        throw EHidError(QStringLiteral("Can't perform this operation on an inactive HID device"));
}

int THid::Checked(int result)
{
    // -1 is the library's failure value. The device's error text is used when there is one, and a
    // generic text otherwise.
    if (result == -1) {
        const QString text = LastError();
        throw EHidError(text.isEmpty() ? QStringLiteral("HID device error") : text);
    }
    return result;
}

void THid::SetBlockingMode(bool Blocking)
{
    RequireActive();
    // The library's call takes a non-blocking flag, so the value is inverted.
    Checked(Api().set_nonblocking(FDevice, Blocking ? 0 : 1));
}

int THid::Write(const uint8_t *Data, size_t Size)
{
    RequireActive();
    // The raw overloads return -1 without throwing. The byte-array overloads below route the same
    // calls through Checked.
    return Api().write(FDevice, Data, Size);
}

int THid::Read(uint8_t *Data, size_t Size)
{
    RequireActive();
    return Api().read(FDevice, Data, Size);
}

int THid::Read(uint8_t *Data, size_t Size, int TimeoutMs)
{
    RequireActive();
    // The library returns 0 when no report arrived within TimeoutMs and -1 on error.
    return Api().read_timeout(FDevice, Data, Size, TimeoutMs);
}

int THid::SendFeatureReport(const uint8_t *Data, size_t Size)
{
    RequireActive();
    return Api().send_feature_report(FDevice, Data, Size);
}

int THid::GetFeatureReport(uint8_t *Data, size_t Size)
{
    RequireActive();
    return Api().get_feature_report(FDevice, Data, Size);
}

int THid::Write(const QByteArray &Data)
{
    return Checked(Write(reinterpret_cast<const uint8_t *>(Data.constData()), size_t(Data.size())));
}

QByteArray THid::Read()
{
    uint8_t buf[REPORT_BUFFER];
    const int n = Checked(Read(buf, sizeof buf));
    return QByteArray(reinterpret_cast<const char *>(buf), n);
}

QByteArray THid::Read(int TimeoutMs)
{
    uint8_t buf[REPORT_BUFFER];
    const int n = Checked(Read(buf, sizeof buf, TimeoutMs));
    return QByteArray(reinterpret_cast<const char *>(buf), n);
}

int THid::SendFeatureReport(const QByteArray &Data)
{
    return Checked(
        SendFeatureReport(reinterpret_cast<const uint8_t *>(Data.constData()), size_t(Data.size())));
}

QByteArray THid::GetFeatureReport(uint8_t Report)
{
    uint8_t buf[REPORT_BUFFER] = {};
    // The first byte carries the report number, as the library expects for feature reports. The
    // library returns the report in the same buffer.
    buf[0] = Report;
    const int n = Checked(GetFeatureReport(buf, sizeof buf));
    // The length is clamped to the buffer, so the copy never reads past it.
    return QByteArray(reinterpret_cast<const char *>(buf), std::min(n, REPORT_BUFFER));
}

QString THid::ReadDeviceString(const std::function<int(wchar_t *, size_t)> &call)
{
    RequireActive();
    wchar_t buf[STRING_BUFFER] = {};
    Checked(call(buf, STRING_BUFFER));
    // The last element is forced to a terminator, so the conversion stops inside the buffer even
    // when the library filled it completely.
    buf[STRING_BUFFER - 1] = L'\0';
    return QString::fromWCharArray(buf);
}

QString THid::Manufacturer()
{
    return ReadDeviceString(
        [this](wchar_t *b, size_t n) { return Api().get_manufacturer_string(FDevice, b, n); });
}

QString THid::ProductName()
{
    return ReadDeviceString([this](wchar_t *b, size_t n) { return Api().get_product_string(FDevice, b, n); });
}

QString THid::SerialNumber()
{
    return ReadDeviceString(
        [this](wchar_t *b, size_t n) { return Api().get_serial_number_string(FDevice, b, n); });
}

QString THid::Strings(int Index)
{
    return ReadDeviceString(
        [this, Index](wchar_t *b, size_t n) { return Api().get_indexed_string(FDevice, Index, b, n); });
}

bool THid::HasString(int Index)
{
    RequireActive();
    wchar_t buf[STRING_BUFFER] = {};
    // Only -1 counts as absent. Any other return counts as a string at that index.
    return Api().get_indexed_string(FDevice, Index, buf, STRING_BUFFER) != -1;
}

QString THid::LastError()
{
    return WideText(Api().error(FDevice));
}

void THid::SetOnDeviceArrival(TDeviceArrivalEvent handler)
{
    // Clearing a handler that is already unset returns early, so the watch is neither started nor
    // stopped.
    if (!handler && !FOnDeviceArrival)
        return;
    FOnDeviceArrival = std::move(handler);
    UpdateNotification();
}

void THid::SetOnDeviceRemoved(TDeviceRemovedEvent handler)
{
    if (!handler && !FOnDeviceRemoved)
        return;
    FOnDeviceRemoved = std::move(handler);
    UpdateNotification();
}

void THid::UpdateNotification()
{
    if (FOnDeviceArrival || FOnDeviceRemoved)
        StartNotification();
    else
        StopNotification();
}

bool THid::StartNotification()
{
    // The watch is created only once, and only while a QCoreApplication exists. Otherwise false is
    // returned, and the handlers stay stored but are never called.
    if (!FNotification && QCoreApplication::instance()) {
        FNotification = std::make_unique<THidWatch>(
            [this] {
                QStringList paths;
                // Every poll lists the paths of all HID devices, so the handlers receive a device
                // path as their name.
                for (const THidDevice &d : Enumerate(0, 0))
                    paths.append(d.DevicePath);
                return paths;
            },
            [this](const QString &path) {
                // Each handler is checked when the event comes, because one may be cleared while
                // the watch keeps running for the other.
                if (FOnDeviceArrival)
                    FOnDeviceArrival(this, path);
            },
            [this](const QString &path) {
                if (FOnDeviceRemoved)
                    FOnDeviceRemoved(this, path);
            },
            FTiming.Interval(UpdateInterval::DevicePoll));
    }
    return FNotification != nullptr;
}

bool THid::StopNotification()
{
    // Destroying the watch drops its callbacks, which capture this, so none of them can run
    // afterwards.
    FNotification.reset();
    return true;
}
