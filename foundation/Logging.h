#pragma once

#include <QLoggingCategory>

// Every category of the program starts at QtInfoMsg: debug lines appear only
// where logging rules enable them.
//
// NV_LOGGING_CATEGORY also makes the category the "current" one of the
// translation unit, which is what NV_ASSERT reports on. Use it once per .cpp,
// at file scope or inside the unit's namespace.
#define NV_DECLARE_LOGGING_CATEGORY(name) Q_DECLARE_LOGGING_CATEGORY(name)

#define NV_LOGGING_CATEGORY(name, text)                                                  \
    Q_LOGGING_CATEGORY(name, text, QtInfoMsg)                                            \
    namespace {                                                                          \
    [[maybe_unused]] const QLoggingCategory &nvCurrentLogCategory() { return name(); }   \
    }

// A category local to one translation unit, for units that do not export it.
#define NV_STATIC_LOGGING_CATEGORY(name, text)                                           \
    namespace {                                                                          \
    Q_LOGGING_CATEGORY(name, text, QtInfoMsg)                                            \
    [[maybe_unused]] const QLoggingCategory &nvCurrentLogCategory() { return name(); }   \
    }
