#include "MaestroLog.h"

Q_LOGGING_CATEGORY(lcMaster, "znmvamur.master")
