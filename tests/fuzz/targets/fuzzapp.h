// The application object the readers expect, made once per fuzzing process.
#pragma once

#include <QApplication>
#include <QString>

#include <cstdlib>
#include <cstdint>
#include <cstddef>

inline void startFuzzApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    // Never destroyed: Qt's own clean-up at exit would run after its globals are gone.
    static auto *app = new QApplication(argc, argv);
    Q_UNUSED(app);
}

// Outside text as the program meets it: UTF-8 from a field, a file or a database.
inline QString fuzzText(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Stops the run with the input saved, as a crash would.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            qWarning("check failed: %s", #condition);                                             \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
