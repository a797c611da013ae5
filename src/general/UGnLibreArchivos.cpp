#include "UGnLibre.h"
