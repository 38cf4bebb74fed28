#!/usr/bin/env bash
# Hace el paquete de Debian con cpack y lo mira por dentro: sus ficheros, sus dependencias, el tipo
# de los proyectos, la entrada de escritorio y la página de manual; lo desempaqueta y ejecuta de allí
# zuv-calculo; como administrador, además, lo instala y lo quita con dpkg en una raíz aparte y mira que
# no quede nada.
# Uso: comprueba_paquete.sh CPACK CARPETA_COMPILACION VERSION
set -euo pipefail
cpack=$1
compilacion=$2
version=$3

fallos=0
falla() {
  echo "FALLO: $*" >&2
  fallos=$((fallos + 1))
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# El paquete se hace fuera de la carpeta de compilación, para no pisar el de quien lo pida a mano.
"$cpack" -G DEB --config "$compilacion/CPackConfig.cmake" -B "$tmp/paquete" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log" >&2; echo "FALLO: cpack" >&2; exit 1; }
arquitectura=$(dpkg --print-architecture)
deb="$tmp/paquete/zuv_${version}_${arquitectura}.deb"
[ -f "$deb" ] || { ls "$tmp/paquete" >&2; echo "FALLO: no hay $deb" >&2; exit 1; }

# --- Campos de control
[ "$(dpkg-deb -f "$deb" Package)" = zuv ] || falla "Package no es zuv"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || falla "Version no es $version"
depende=$(dpkg-deb -f "$deb" Depends)
# Las bibliotecas que halla dpkg-shlibdeps y lo que Qt carga en marcha.
for d in libc6 libstdc++6 libsqlite3-0 libgdal libqt6core6 libqt6widgets6 libqt6sql6 libqt6svg6 \
  libqt6sql6-sqlite qt6-translations-l10n; do
  grep -Eq "(^|, )${d//+/\\+}[0-9]*( |,|$)" <<<"$depende" || falla "Depends no lleva $d: $depende"
done

# --- Ficheros: los que han de estar, y ninguno fuera de su sitio
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$tmp/lista"
grep -v '/$' "$tmp/lista" >"$tmp/ficheros"
for f in /usr/bin/zuv /usr/bin/zuv-calculo /usr/bin/zuv-calculo-completo \
  /usr/share/zuv/AyudaZUV.html /usr/share/zuv/00.bmp /usr/share/zuv/02.bmp /usr/share/zuv/04.bmp \
  /usr/share/zuv/Proyectos/Tipo.zuv /usr/share/zuv/Proyectos/Ejemplo.zuv \
  /usr/share/zuv/Proyectos/Ejemplo.MEN /usr/share/zuv/Proyectos/Ejemplo.TXT /usr/share/zuv/Proyectos/Ejemplo.HID \
  /usr/share/applications/zuv.desktop /usr/share/mime/packages/zuv.xml \
  /usr/share/icons/hicolor/scalable/apps/zuv.svg /usr/share/icons/hicolor/16x16/apps/zuv.png \
  /usr/share/icons/hicolor/48x48/apps/zuv.png /usr/share/icons/hicolor/256x256/apps/zuv.png \
  /usr/share/man/man1/zuv-calculo.1.gz /usr/share/man/man1/zuv.1.gz; do
  grep -qxF "$f" "$tmp/ficheros" || falla "el paquete no lleva $f"
done
permitidos='^/usr/bin/zuv(-calculo(-completo)?)?$|^/usr/share/zuv/|^/usr/share/applications/zuv\.desktop$|'
permitidos+='^/usr/share/mime/packages/zuv\.xml$|^/usr/share/icons/hicolor/[0-9x]+/apps/zuv\.png$|'
permitidos+='^/usr/share/icons/hicolor/scalable/apps/zuv\.svg$|^/usr/share/man/man1/zuv(-calculo)?\.1\.gz$|'
permitidos+='^/usr/share/doc/zuv/'
if grep -Ev "$permitidos" "$tmp/ficheros" >"$tmp/sobran"; then falla "ficheros fuera de su sitio: $(tr '\n' ' ' <"$tmp/sobran")"; fi
if grep -F -e "$compilacion" -e _CPack_Packages -e /usr/local "$tmp/lista" >"$tmp/rutas"; then
  falla "rutas de la compilación en el paquete: $(tr '\n' ' ' <"$tmp/rutas")"
fi

# --- Desempaquetado: los ejecutables no buscan nada en la compilación
raiz="$tmp/raiz"
dpkg-deb -x "$deb" "$raiz"
for e in zuv zuv-calculo zuv-calculo-completo; do
  if readelf -d "$raiz/usr/bin/$e" | grep -E 'RPATH|RUNPATH'; then falla "$e lleva RPATH"; fi
  if grep -qF "$compilacion" "$raiz/usr/bin/$e"; then falla "$e lleva la ruta de la compilación"; fi
done

# --- Tipo de los proyectos y entrada de escritorio
python3 - "$raiz/usr/share/mime/packages/zuv.xml" <<'PY' || falla "tipo MIME"
import sys, xml.etree.ElementTree as ET
ns = {"m": "http://www.freedesktop.org/standards/shared-mime-info"}
tipos = ET.parse(sys.argv[1]).getroot().findall("m:mime-type", ns)
assert [t.get("type") for t in tipos] == ["application/x-zuv-proyecto"], tipos
globs = {g.get("pattern") for g in tipos[0].findall("m:glob", ns)}
assert {"*.zuv", "*.ZUV"} <= globs, globs
PY
escritorio="$raiz/usr/share/applications/zuv.desktop"
campo() { sed -n "s/^$1=//p" "$escritorio"; }
[[ "$(campo MimeType)" == *"application/x-zuv-proyecto;"* ]] || falla "la entrada no lleva el tipo de los proyectos"
[[ "$(campo Exec)" =~ ^zuv\ %[fF]$ ]] || falla "Exec no pasa el fichero: $(campo Exec)"
icono=$(campo Icon)
[ -f "$raiz/usr/share/icons/hicolor/scalable/apps/$icono.svg" ] || falla "no está el icono $icono"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$escritorio" || falla "desktop-file-validate"
else
  echo "(sin desktop-file-validate: no se valida la entrada de escritorio)"
fi

# --- zuv-calculo desde el paquete; la página de manual lleva todas sus opciones
export HOME="$tmp/casa" XDG_DATA_HOME="$tmp/casa/datos"
mkdir -p "$HOME"
touch "$tmp/antes"
sleep 1
"$raiz/usr/bin/zuv-calculo" --ayuda >"$tmp/ayuda" || falla "zuv-calculo --ayuda"
grep -q '^Uso:' "$tmp/ayuda" || falla "zuv-calculo --ayuda no muestra el uso"
manual=$(zcat "$raiz/usr/share/man/man1/zuv-calculo.1.gz")
for o in $(grep -oE -- '--[a-z][a-z-]*' "$tmp/ayuda" | sort -u); do
  grep -qF -- "${o//-/\\-}" <<<"$manual" || falla "la página de manual no tiene $o"
done
grep -qF "ZUV $version" <<<"$manual" || falla "la página de manual no lleva la versión $version"
# Instalado, calcula en la carpeta del usuario y no escribe nada en /usr (se podría, como administrador).
cp "$raiz/usr/share/zuv/Proyectos/Ejemplo."* "$tmp/"
"$raiz/usr/bin/zuv-calculo" --no-guardar "$tmp/Ejemplo.zuv" 2>"$tmp/mensajes" || falla "cálculo del ejemplo: $(tail -3 "$tmp/mensajes")"
[ -f "$XDG_DATA_HOME/ZUV/Catalogo.mdb" ] || falla "el catálogo no está en la carpeta del usuario"
nuevos=$(find "$raiz/usr" -newer "$tmp/antes" ! -type d)
[ -z "$nuevos" ] || falla "zuv-calculo ha escrito en /usr: $nuevos"

# --- Instalar y quitar con dpkg en una raíz aparte (sólo como administrador)
if [ "$(id -u)" -eq 0 ]; then
  r="$tmp/dpkg"
  mkdir -p "$r/var/lib/dpkg/info" "$r/var/lib/dpkg/updates" "$r/var/log"
  touch "$r/var/lib/dpkg/status" "$r/var/lib/dpkg/available"
  # Las dependencias son las del sistema, no las de esta raíz vacía.
  dpkg --root="$r" --force-depends -i "$deb" >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log" >&2; falla "dpkg -i"; }
  [ -x "$r/usr/bin/zuv-calculo" ] || falla "dpkg -i no deja /usr/bin/zuv-calculo"
  "$r/usr/bin/zuv-calculo" --ayuda >/dev/null || falla "zuv-calculo instalado --ayuda"
  dpkg --root="$r" --purge zuv >>"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log" >&2; falla "dpkg --purge"; }
  quedan=$(find "$r" ! -type d ! -path "$r/var/*" 2>/dev/null || true)
  [ -z "$quedan" ] || falla "tras quitarlo quedan: $quedan"
else
  echo "(sin permisos de administrador: no se instala con dpkg)"
fi

if [ "$fallos" -ne 0 ]; then
  echo "$fallos fallos" >&2
  exit 1
fi
echo "Paquete $(basename "$deb") correcto"
