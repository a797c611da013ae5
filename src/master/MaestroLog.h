#pragma once

#include <QLoggingCategory>

// The log of the master maintenance form.
Q_DECLARE_LOGGING_CATEGORY(lcMaster)
