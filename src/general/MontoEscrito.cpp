#include "MontoEscrito.h"
