// Without a usable hidapi library the updater reports what it could not load.
#include "Hid.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

QString LoadError(const char *library)
{
    qputenv("SVOX_HIDAPI_LIBRARY", library);
    try {
        THid hid;
    } catch (const EHidError &e) {
        return QString::fromUtf8(e.what());
    }
    ADD_FAILURE() << "no error for " << library;
    return {};
}

TEST(HidLibrary, UnusableLibraryIsReported)
{
    struct Case {
        const char *library;
        QStringList says;
    };
    const Case cases[] = {
        // Missing: what to install and what to set, with the loader's reason.
        {"/nonexistent/libhidapi-missing.so.0",
         {"/nonexistent/libhidapi-missing.so.0", "No such file or directory", "libhidapi-hidraw.so.0",
          "libhidapi-hidraw0", "SVOX_HIDAPI_LIBRARY"}},
        // Loads, but is not hidapi.
        {"libm.so.6", {"undefined symbol: hid_init", ": hid_init"}},
    };
    for (const Case &c : cases) {
        for (int attempt = 0; attempt < 2; ++attempt) { // nothing is held after a failed load
            const QString error = LoadError(c.library);
            for (const QString &part : c.says)
                EXPECT_TRUE(error.contains(part)) << qPrintable(part + " in: " + error);
            EXPECT_EQ(THid::LibraryRefCount(), 0);
        }
    }
}

TEST(HidLibrary, MissingLibraryNamesNoFileItWasNotAskedFor)
{
    // The loader tries other names made up from the one given; none of them is of any use.
    const QString library = QStringLiteral("/nonexistent/libhidapi-missing.so.0");
    QString error = LoadError(qPrintable(library));
    error.remove(library).remove(QStringLiteral("libhidapi-hidraw.so.0"));
    EXPECT_FALSE(error.contains(QStringLiteral(".so"))) << qPrintable(error);
    EXPECT_FALSE(error.contains(QStringLiteral("/"))) << qPrintable(error);
}

} // namespace
