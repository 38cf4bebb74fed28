#!/usr/bin/env python3
"""Lee cada #include del código (nucleo/, ventanas/, app/) contra los pisos de PISOS.

Falla, con el fichero y la línea, cuando un fichero incluye una cabecera de un piso de arriba,
cuando un fichero del núcleo incluye Qt o cuando una cabecera entre comillas no está escrita desde
la raíz del proyecto. Uso: comprueba_pisos.py [RAIZ]
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# Cabeceras de Qt: <QWidget>, <QtCore/QString>, <qglobal.h>...
QT = re.compile(r'^(Q[A-Za-z0-9_]*|Qt[A-Za-z]*/.*|q[a-z0-9_]*\.h)$')
EXTENSIONES = {'.cpp', '.h'}


def lee_pisos(raiz):
    pisos = {}
    for numero, linea in enumerate((raiz / 'PISOS').read_text(encoding='utf-8').splitlines()):
        linea = linea.split('#', 1)[0].strip()
        for carpeta in linea.split():
            pisos[carpeta] = numero
    return pisos


def piso_de(ruta, pisos):
    """El piso de una ruta relativa a la raíz: el de su carpeta más larga que figure en PISOS."""
    partes = pathlib.PurePosixPath(ruta).parts
    for n in range(len(partes) - 1, 0, -1):
        carpeta = '/'.join(partes[:n])
        if carpeta in pisos:
            return carpeta, pisos[carpeta]
    return None, None


def faltas_de(raiz, fichero, pisos):
    relativo = fichero.relative_to(raiz).as_posix()
    carpeta, piso = piso_de(relativo, pisos)
    if carpeta is None:
        yield f'{relativo}:1: su carpeta no está en PISOS'
        return
    lineas = fichero.read_text(encoding='utf-8', errors='replace').splitlines()
    for numero, linea in enumerate(lineas, 1):
        m = INCLUDE.match(linea)
        if not m:
            continue
        comillas, cabecera = m.groups()
        if comillas == '<':
            if carpeta.startswith('nucleo/') and QT.match(cabecera):
                yield f'{relativo}:{numero}: el núcleo no incluye Qt: <{cabecera}>'
            continue
        if not (raiz / cabecera).is_file():
            yield f'{relativo}:{numero}: "{cabecera}" no es una ruta desde la raíz del proyecto'
            continue
        destino, piso_destino = piso_de(cabecera, pisos)
        if destino is None:
            yield f'{relativo}:{numero}: "{cabecera}" está fuera de los pisos'
        elif piso_destino > piso:
            yield f'{relativo}:{numero}: {carpeta} incluye "{cabecera}", de un piso de arriba ({destino})'


def main():
    raiz = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[1]).resolve()
    pisos = lee_pisos(raiz)
    faltas = []
    for capa in ('nucleo', 'ventanas', 'app'):
        for fichero in sorted((raiz / capa).rglob('*')):
            if fichero.suffix in EXTENSIONES:
                faltas.extend(faltas_de(raiz, fichero, pisos))
    for falta in faltas:
        print(falta)
    if faltas:
        print(f'{len(faltas)} inclusiones contra los pisos de PISOS', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
