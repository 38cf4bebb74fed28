#!/usr/bin/env bash
# Instala los paquetes de Debian que necesitan la compilación, las pruebas y los bancos de medida.
# Se puede ejecutar cuantas veces se quiera: si ya está todo instalado no hace nada.
set -euo pipefail

paquetes=(
  build-essential cmake ninja-build pkg-config
  libsqlite3-dev sqlite3
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-translations-l10n qt6-l10n-tools libgl-dev
  qt6-charts-dev libqt6charts6 libqt6opengl6-dev qt6-svg-dev
  clang libclang-rt-dev clang-format python3
  libgdal-dev gdal-bin python3-ezdxf
  xvfb xauth
  desktop-file-utils
)

faltan=()
for p in "${paquetes[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    faltan+=("$p")
  fi
done

if [ ${#faltan[@]} -eq 0 ]; then
  echo "Dependencias: todo instalado."
  exit 0
fi

sudo_si_hace_falta=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then sudo_si_hace_falta=(sudo); else
    echo "Faltan paquetes (${faltan[*]}) y no hay permisos de administrador para instalarlos." >&2
    exit 1
  fi
fi

echo "Instalando: ${faltan[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_si_hace_falta[@]}" apt-get update
"${sudo_si_hace_falta[@]}" apt-get install -y --no-install-recommends "${faltan[@]}"
