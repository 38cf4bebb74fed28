#pragma once
#include <string>

#include "nucleo/calculo/motor.h"
