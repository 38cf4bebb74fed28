#!/usr/bin/env bash
# Instala lo necesario, compila todo (ventanas incluidas) y pasa todas las pruebas.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/instala-dependencias.sh"
construccion=${ZUV_CONSTRUCCION:-"$raiz/build"}
cmake -S "$raiz" -B "$construccion" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUV_WERROR=ON
cmake --build "$construccion" -j "$(nproc)"
ctest --test-dir "$construccion" --output-on-failure -j "$(nproc)" --timeout 600
