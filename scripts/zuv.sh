#!/usr/bin/env bash
# Instala lo necesario, compila y arranca el programa. Sin pantalla, calcula el proyecto de ejemplo
# con zuv-calculo y muestra su informe.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/instala-dependencias.sh"
construccion=${ZUV_CONSTRUCCION:-"$raiz/build"}
cmake -S "$raiz" -B "$construccion" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$construccion" -j "$(nproc)"

carpeta_programa="$construccion/app"
programa="$carpeta_programa/zuv"
if [ -x "$programa" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$programa" "$@"
fi

if [ ! -x "$programa" ]; then
  echo "El programa de ventanas no está compilado: se usa zuv-calculo."
else
  echo "No hay pantalla (ni DISPLAY ni WAYLAND_DISPLAY): el programa de ventanas no puede abrirse."
  echo "Se calcula el proyecto de ejemplo con zuv-calculo."
fi

# El ejemplo que acompaña al programa, o el proyecto tipo si no hay otro.
ejemplo=""
for f in "$carpeta_programa"/Proyectos/*.ZUV "$carpeta_programa"/Proyectos/*.zuv; do
  [ -f "$f" ] || continue
  case "$(basename "$f")" in Tipo.zuv | Tipo.ZUV) continue ;; esac
  ejemplo="$f"
  break
done
[ -n "$ejemplo" ] || ejemplo="$carpeta_programa/Proyectos/Tipo.zuv"

# Se calcula una copia en una carpeta de trabajo aparte, para no tocar los ficheros del programa.
trabajo="$construccion/ejemplo"
mkdir -p "$trabajo"
base="${ejemplo%.*}"
nombre=$(basename "$base")
for extension in ZUV MEN TXT HID; do
  for origen in "$base.$extension" "$base.${extension,,}"; do
    [ -f "$origen" ] && cp "$origen" "$trabajo/$nombre.$extension"
  done
done
cp "$carpeta_programa/Catalogo.mdb" "$trabajo/" 2>/dev/null || true
echo "Proyecto: $ejemplo"
estado=0
"$carpeta_programa/zuv-calculo" --dir "$trabajo" "$trabajo/$nombre.ZUV" || estado=$?
if [ -s "$trabajo/$nombre.TXT" ]; then
  iconv -f WINDOWS-1252 -t UTF-8 "$trabajo/$nombre.TXT" 2>/dev/null || cat "$trabajo/$nombre.TXT"
fi
echo "zuv-calculo terminó con el código $estado; proyecto calculado: $trabajo/$nombre.ZUV"
