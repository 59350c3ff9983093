// Without a usable hidapi library the updater reports what it could not load.
#include "Hid.h"

#include <gtest/gtest.h>

TEST(HidLibrary, UnusableLibraryIsReported) {
    struct Case {
        const char *library;
        const char *reason; // the loader's own words
        const char *ending;
    };
    const Case cases[] = {
        {"/nonexistent/libhidapi-missing.so.0", "No such file or directory", ": /nonexistent/libhidapi-missing.so.0"},
        {"libm.so.6", "undefined symbol: hid_init", ": hid_init"}, // loads, but is not hidapi
    };
    for (const Case &c : cases) {
        qputenv("SVOX_HIDAPI_LIBRARY", c.library);
        for (int attempt = 0; attempt < 2; ++attempt) { // nothing is held after a failed load
            try {
                THid hid;
                ADD_FAILURE() << "no error for " << c.library;
            } catch (const EHidError &e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(c.ending)) << e.what();
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.reason)) << e.what();
            }
            EXPECT_EQ(THid::LibraryRefCount(), 0);
        }
    }
}
