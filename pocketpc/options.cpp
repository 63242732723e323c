#include "pocketpc/options.h"
