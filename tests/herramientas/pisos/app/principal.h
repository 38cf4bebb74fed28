#pragma once
#include "ventanas/base/ventana.h"
