#pragma once
#include <QWidget>

#include "app/principal.h"
#include "nucleo/calculo/motor.h"
