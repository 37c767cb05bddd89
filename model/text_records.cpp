#include "text_records.h"
