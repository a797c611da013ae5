#pragma once

#include <QLoggingCategory>

// The application log of the general library.
Q_DECLARE_LOGGING_CATEGORY(lcGeneral)
