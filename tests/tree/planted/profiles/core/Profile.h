#pragma once
#include "devices/types/Planted.h"
