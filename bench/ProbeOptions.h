#pragma once
// The probes' command line: "--name value" pairs, each number clamped to its range; unknown
// names are ignored. Also where a probe finds svox_devsim by default.
#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

// Before the application object: loopback only, and no screen needed.
inline void PrepareProbeEnvironment()
{
    qputenv("SVOX_LOOPBACK", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

class TProbeOptions {
public:
    explicit TProbeOptions(QStringList args) : FArgs(std::move(args)) {}

    int Int(const char *name, int fallback, int low, int high) const
    {
        const QString v = Value(name);
        return v.isNull() ? fallback : std::clamp(v.toInt(), low, high);
    }
    double Real(const char *name, double fallback, double low, double high) const
    {
        const QString v = Value(name);
        return v.isNull() ? fallback : std::clamp(v.toDouble(), low, high);
    }
    // The simulator: --devsim, or the one built beside the probes.
    QString Devsim() const
    {
        const QString v = Value("--devsim");
        return v.isNull() ? QCoreApplication::applicationDirPath() +
                                QStringLiteral("/../tools/svox_devsim/svox_devsim")
                          : v;
    }

private:
    // The value after the last "name"; null when the name is absent.
    QString Value(const char *name) const
    {
        QString value;
        for (qsizetype i = 1; i + 1 < FArgs.size(); i += 2)
            if (FArgs[i] == QLatin1String(name))
                value = FArgs[i + 1];
        return value;
    }

    QStringList FArgs;
};
