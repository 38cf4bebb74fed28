#!/usr/bin/env bash
# Instala lo necesario, compila y arranca el programa.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/instala-dependencias.sh"
construccion=${ZUV_CONSTRUCCION:-"$raiz/build"}
cmake -S "$raiz" -B "$construccion" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$construccion" -j "$(nproc)"

programa="$construccion/app/zuv"
if [ -x "$programa" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$programa" "$@"
fi

echo "No hay pantalla (o el programa de ventanas no está compilado): se usa zuv-calculo."
carpeta="$construccion/ejemplo"
mkdir -p "$carpeta"
"$construccion/app/zuv-calculo" --dir "$carpeta" --nuevo "$carpeta/Nuevo.ZUV"
"$construccion/app/zuv-calculo" --dir "$carpeta" --guardar-como "$carpeta/Copia.ZUV" \
  "$construccion/app/Proyectos/Tipo.zuv"
ls -l "$carpeta"
