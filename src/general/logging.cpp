/*
 * Defines the logging category once, under the name "znmvamur.general".
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcGeneral, "znmvamur.general")
