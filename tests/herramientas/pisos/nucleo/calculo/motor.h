#pragma once
#include <QString>

#include "nucleo/base/texto.h"
#include "nucleo/calculo/no_existe.h"
