#!/usr/bin/python3
# Conduce el programa zuv desde fuera, como lo haría un usuario: bajo un servidor X de verdad
# (Xvfb), a través de su árbol de accesibilidad (AT-SPI) y del teclado (xdotool). Tras cada orden
# lee los menús (visibles, activos, marcados) y los compara con el estado que deben tener; lee los
# títulos, textos y botones de los cuadros de mensaje; guarda capturas de pantalla. Las ventanas del
# catálogo (explorador, diálogo de la sección y editor) se recorren definiendo, guardando, editando
# y borrando secciones, y lo guardado se compara con la geometría calculada aquí aparte.
#
# Es una herramienta para el desarrollador, no una prueba de la integración continua.
#
# Uso (Debian; como root o con sudo para instalar):
#   apt-get install -y xvfb at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus-x11 xdotool \
#       imagemagick openbox
#   cmake -S . -B build -G Ninja && cmake --build build -j8
#   /usr/bin/python3 tools/conduce_zuv.py [--construccion build] [--salida /tmp/conduce-zuv]
#       [--sin-gestor] [--lento] [--separador coma|punto] [--solo-argumento]
#
# Se usa el python3 del sistema (el de Debian trae pyatspi). El programa se copia a una carpeta de
# trabajo en --salida (así escribe allí su Catalogo.mdb y sus TMP.*); las capturas quedan en
# --salida/capturas y el informe de comprobaciones en la salida estándar. Termina con 0 si todo
# ha ido como debe y con 1 si alguna comprobación ha fallado. Por omisión el programa corre con la
# configuración regional española (coma decimal), creada con localedef en --salida.
import argparse
import math
import os
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import time

ARGS = None
FALLOS = []
PROCESOS = []


# --- Informe ---------------------------------------------------------------------------------------

def comprueba(cierto, que, detalle=""):
    if cierto:
        print(f"  bien  {que}")
    else:
        print(f"  FALLO {que}" + (f": {detalle}" if detalle else ""))
        FALLOS.append(que + (f": {detalle}" if detalle else ""))
    return cierto


def igual(obtenido, esperado, que):
    return comprueba(obtenido == esperado, que, f"se esperaba {esperado!r}, se obtuvo {obtenido!r}")


def paso(titulo):
    print(f"\n== {titulo}")


# --- Entorno: X, D-Bus, registro de accesibilidad, gestor de ventanas --------------------------------

def lanza(orden, **kw):
    p = subprocess.Popen(orden, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw)
    PROCESOS.append(p)
    return p


def pantalla_libre():
    for n in range(91, 140):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return n
    raise RuntimeError("no hay número de pantalla libre")


def prepara_entorno():
    n = pantalla_libre()
    lanza(["Xvfb", f":{n}", "-screen", "0", f"{ARGS.pantalla}x24", "-nolisten", "tcp"])
    os.environ["DISPLAY"] = f":{n}"
    for _ in range(100):
        if os.path.exists(f"/tmp/.X11-unix/X{n}"):
            break
        time.sleep(0.05)
    salida = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                            capture_output=True, text=True, check=True).stdout.split()
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = salida[0]
    PROCESOS.append(int(salida[1]))
    os.environ.setdefault("XDG_RUNTIME_DIR", os.path.join(ARGS.salida, "runtime"))
    os.makedirs(os.environ["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
    lanza(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    time.sleep(0.5)
    lanza(["/usr/libexec/at-spi2-registryd"])
    if not ARGS.sin_gestor and shutil.which("openbox"):
        lanza(["openbox"])
    time.sleep(1)


def termina_entorno():
    for p in reversed(PROCESOS):
        try:
            if isinstance(p, int):
                os.kill(p, signal.SIGTERM)
            elif p.poll() is None:
                p.terminate()
                p.wait(5)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            pass


# --- Proyecto con ramales, hecho a partir de Tipo.zuv ------------------------------------------------

def lee_valor(datos, pos):
    (etiqueta,) = struct.unpack_from("<h", datos, pos)
    pos += 2
    largo = {0: 0, 1: 0, 2: 2, 3: 4, 4: 4, 5: 8}.get(etiqueta)
    if largo is None:
        (largo,) = struct.unpack_from("<H", datos, pos)
        largo += 2
    return pos + largo


def valor_real(x):
    return struct.pack("<hd", 5, x)


def escribe_red(tipo, destino):
    """Dos ramales circulares en serie, 1 -> 2 -> 3, con los datos generales de Tipo.zuv."""
    datos = open(tipo, "rb").read()
    pos = 521
    for _ in range(4):
        pos = lee_valor(datos, pos)
    red = bytearray(datos[:pos])
    ramales = [(1, 2), (2, 3)]
    red += struct.pack("<h", len(ramales))
    for desde, hasta in ramales:
        red += struct.pack("<hh", desde, hasta)
    for _ in ramales:
        red += valor_real(120.0) + b"C".ljust(50) + valor_real(0.0) + valor_real(0.5) + valor_real(0.013)
    for _ in ramales:
        for x in (1.5, 0.7, 0.9, 5.0, 0.002, 0.0):
            red += valor_real(x)
    red += struct.pack("<hh", 2, 3)
    for j in (1, 2, 3):
        red += struct.pack("<hdd", j, 100.0 * j, 50.0)
    red += struct.pack("<hhh", 0, 0, 0)
    with open(destino, "wb") as f:
        f.write(red)


def lee_proyecto(ruta):
    """Ramales y vértices de un proyecto guardado, leídos con este lector propio del formato (sin el
    programa): ([(desde, hasta, {campo: valor})], [(número, x, y)])."""
    datos = open(ruta, "rb").read()

    def valor(pos):
        (etiqueta,) = struct.unpack_from("<h", datos, pos)
        if etiqueta in (0, 1):
            return None, pos + 2
        forma = {2: "<h", 3: "<i", 4: "<f", 5: "<d"}.get(etiqueta)
        if forma:
            return struct.unpack_from(forma, datos, pos + 2)[0], pos + 2 + struct.calcsize(forma)
        (largo,) = struct.unpack_from("<H", datos, pos + 2)
        return datos[pos + 4:pos + 4 + largo].decode("cp1252"), pos + 4 + largo

    pos = 521
    for _ in range(4):
        pos = lee_valor(datos, pos)
    (n,) = struct.unpack_from("<h", datos, pos)
    pos += 2
    pares = [struct.unpack_from("<hh", datos, pos + 4 * i) for i in range(n)]
    pos += 4 * n
    campos = [{} for _ in range(n)]
    for c in campos:
        c["Longitud"], pos = valor(pos)
        c["Nombre"] = datos[pos:pos + 50].decode("cp1252").rstrip()
        pos += 50
        for nombre in ("Tamaño", "Pendiente", "Manning"):
            c[nombre], pos = valor(pos)
    for c in campos:
        for nombre in ("Superficie", "CLC", "CLL", "Tiempo", "CaudalD", "CaudalI"):
            c[nombre], pos = valor(pos)
    m, pos = valor(pos)
    vertices = [struct.unpack_from("<hdd", datos, pos + 18 * j) for j in range(m or 0)]
    return [(a, b, c) for (a, b), c in zip(pares, campos)], vertices


def lee_red(ruta):
    """Ramales de un proyecto guardado: [(desde, hasta, {campo: valor})]."""
    return lee_proyecto(ruta)[0]


# --- Accesibilidad -------------------------------------------------------------------------------

pyatspi = None


def estados(a):
    try:
        return {pyatspi.stateToString(s) for s in a.getState().getStates()}
    except Exception:
        return set()


def hijos(a):
    try:
        return [h for h in (a.getChildAtIndex(i) for i in range(a.childCount)) if h is not None]
    except Exception:
        return []


def rol(a):
    try:
        return a.getRoleName()
    except Exception:
        return ""


def busca(a, rol=None, nombre=None, todos=False, hondo=40):
    hallados = []

    def recorre(x, d):
        try:
            r, n = x.getRoleName(), x.name
        except Exception:
            return False
        if (rol is None or r == rol) and (nombre is None or n == nombre):
            hallados.append(x)
            if not todos:
                return True
        if d < hondo:
            for h in hijos(x):
                if recorre(h, d + 1):
                    return True
        return False

    recorre(a, 0)
    return hallados if todos else (hallados[0] if hallados else None)


def espera(f, segundos=10.0, que=""):
    fin = time.time() + segundos
    while time.time() < fin:
        r = f()
        if r:
            return r
        time.sleep(0.1)
    return None


def aplicacion():
    escritorio = pyatspi.Registry.getDesktop(0)
    for a in hijos(escritorio):
        try:
            if a.name == "ZUV":
                return a
        except Exception:
            pass
    return None


def principal():
    app = aplicacion()
    if not app:
        return None
    for v in hijos(app):
        if v.getRoleName() == "frame" and busca(v, "menu bar", hondo=2):
            return v
    return None


def ventanas_sueltas():
    """Ventanas de primer nivel (cuadros, diálogos) distintas de la principal que se ven."""
    app = aplicacion()
    return [v for v in hijos(app) if rol(v) not in ("frame", "") and "showing" in estados(v)] if app else []


def accion(a, nombre=None):
    acc = a.queryAction()
    for i in range(acc.nActions):
        if nombre is None or acc.getName(i) == nombre:
            return acc.doAction(i)
    raise RuntimeError(f"sin acción {nombre} en {a.name}")


def texto_de(a):
    try:
        t = a.queryText()
        return t.getText(0, t.characterCount)
    except Exception:
        return None


def tecla(*teclas):
    for t in teclas:
        subprocess.run(["xdotool", "key", "--clearmodifiers", t], check=True)
        time.sleep(0.25 if not ARGS.lento else 1.0)


def escribe(texto):
    subprocess.run(["xdotool", "type", "--delay", "15", texto], check=True)


def enfoca_principal():
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^ZUV"], capture_output=True,
                         text=True).stdout.split()
    for i in ids:
        subprocess.run(["xdotool", "windowactivate", "--sync", i], capture_output=True)
        subprocess.run(["xdotool", "windowfocus", "--sync", i], capture_output=True)
    time.sleep(0.3)


CAPTURA = [0]


def captura(nombre):
    CAPTURA[0] += 1
    ruta = os.path.join(ARGS.salida, "capturas", f"{CAPTURA[0]:02d}-{nombre}.png")
    subprocess.run(["import", "-window", "root", ruta], check=False, capture_output=True)
    print(f"  captura {ruta}")
    return ruta


# --- Menús ----------------------------------------------------------------------------------------

def barra():
    return busca(principal(), "menu bar", hondo=2)


def lee_menus():
    """{menú: visible} y {(menú, entrada): (visible, activa, marcada)}; abre cada menú visible para
    ver qué entradas se muestran."""
    menus, entradas = {}, {}
    for m in hijos(barra()):
        visible = "showing" in estados(m)
        menus[m.name] = visible
        popup = hijos(m)
        if not popup:
            continue
        if visible:
            accion(m, "ShowMenu")
            espera(lambda: "showing" in estados(popup[0]), 3)
        for e in hijos(popup[0]):
            if e.getRoleName() == "separator":
                continue
            s = estados(e)
            entradas[(m.name, e.name)] = ("showing" in s if visible else False, "enabled" in s, "checked" in s)
        if visible:
            tecla("Escape")
            espera(lambda: "showing" not in estados(popup[0]), 3)
    tecla("Escape")
    return menus, entradas


# Menús de la barra en cada estado del proyecto.
MENUS_SIN_PROYECTO = {"Archivo": True, "Datos": False, "Cálculo": False, "Resultados": False,
                      "Utilidades": True, "Ventana": False, "Ayuda": True}
MENUS_NUEVO = dict(MENUS_SIN_PROYECTO, Datos=True, Cálculo=True, Ventana=True)
MENUS_ABIERTO = dict(MENUS_NUEVO, Resultados=True)


def compara_menus(menus_esperados, entradas_esperadas, momento):
    menus, entradas = lee_menus()
    for m, v in menus_esperados.items():
        igual(menus.get(m), v, f"{momento}: menú \"{m}\" {'visible' if v else 'oculto'}")
    for (m, e), (v, a, c) in entradas_esperadas.items():
        obtenido = entradas.get((m, e))
        if obtenido is None:
            comprueba(False, f"{momento}: entrada \"{m} > {e}\"", "no está en el árbol")
            continue
        ov, oa, oc = obtenido
        if v is not None:
            igual(ov, v, f"{momento}: \"{m} > {e}\" {'visible' if v else 'oculta'}")
        if v and a is not None:
            igual(oa, a, f"{momento}: \"{m} > {e}\" {'activa' if a else 'desactivada'}")
        if v and c is not None:
            igual(oc, c, f"{momento}: \"{m} > {e}\" {'marcada' if c else 'sin marcar'}")


def archivo(nuevo_abrir_activos, proyecto):
    return {
        ("Archivo", "Nuevo"): (True, nuevo_abrir_activos, None),
        ("Archivo", "Abrir"): (True, nuevo_abrir_activos, None),
        ("Archivo", "Cerrar"): (proyecto, True, None),
        ("Archivo", "Guardar"): (proyecto, True, None),
        ("Archivo", "Guardar como"): (proyecto, True, None),
        ("Archivo", "Configurar Impresora"): (True, True, None),
        ("Archivo", "Salir"): (True, True, None),
        ("Utilidades", "Catálogo"): (True, True, None),
        ("Utilidades", "Dimensionamiento de un Colector"): (True, True, None),
        ("Ayuda", "Acerca de..."): (True, True, None),
        ("Ayuda", "Ayuda"): (True, True, None),
    }


def datos(generales, ramales, criterios, defecto, esquema):
    return {
        ("Datos", "Datos Generales"): (True, True, generales),
        ("Datos", "Datos ramales y subcuencas"): (True, True, ramales),
        ("Datos", "Criterios"): (True, True, criterios),
        ("Datos", "Valores por Defecto"): (True, True, defecto),
        ("Datos", "Esquema gráfico de la red"): (True, True, esquema),
        ("Ventana", "Cascada"): (True, True, None),
        ("Ventana", "Mosaico"): (True, True, None),
    }


def resultados(men, res, tab, gra, exp_visible, exp_activa):
    """Cada una (activa, marcada)."""
    return {
        ("Resultados", "Mensajes"): (True,) + men,
        ("Resultados", "Resultados"): (True,) + res,
        ("Resultados", "Tabla"): (True,) + tab,
        ("Resultados", "Gráficos"): (True,) + gra,
        ("Resultados", "Exportar resultados"): (exp_visible, exp_activa, None),
        # Las vistas añadidas siguen a "Gráficos" (activas, sin marcar).
        ("Resultados", "Hidrogramas"): (True, gra[0], False),
        ("Resultados", "Perfil longitudinal"): (True, gra[0], False),
    }


# --- Cuadros de mensaje y de fichero ---------------------------------------------------------------

def cuadro(segundos=10.0):
    return espera(lambda: next(iter(ventanas_sueltas()), None), segundos)


def lee_cuadro(c):
    """(título, texto, [botones]) de un cuadro de mensaje."""
    etiquetas = [x for x in busca(c, "label", todos=True) if "showing" in estados(x)]
    texto = "\n".join(x.name for x in etiquetas if x.name)
    botones = [b.name for b in busca(c, "push button", todos=True) if "showing" in estados(b)]
    return c.name, texto, botones


def responde(esperado_titulo, esperado_texto, esperados_botones, boton, momento):
    c = cuadro()
    if not comprueba(c is not None, f"{momento}: aparece el cuadro \"{esperado_titulo}\""):
        return False
    titulo, texto, botones = lee_cuadro(c)
    igual(titulo, esperado_titulo, f"{momento}: título del cuadro")
    comprueba(esperado_titulo in titulos_x(), f"{momento}: título del cuadro en X", repr(titulos_x()))
    if esperado_texto is not None:
        igual(texto, esperado_texto, f"{momento}: texto del cuadro")
    igual(botones, esperados_botones, f"{momento}: botones del cuadro")
    igual(c.description if esperado_texto is not None else None, esperado_texto,
          f"{momento}: descripción accesible del cuadro")
    captura(f"cuadro-{momento}".replace(" ", "-"))
    todos_con_nombre(c, f"{momento}: cuadro")
    b = busca(c, "push button", boton)
    accion(b, "Press")
    espera(lambda: not ventanas_sueltas(), 5)
    return True


def dialogo_fichero(titulo, ruta, momento):
    """Escribe la ruta en el nombre de fichero del diálogo y acepta con Intro."""
    c = cuadro()
    if not comprueba(c is not None and c.name == titulo, f"{momento}: diálogo \"{titulo}\"",
                     c.name if c else "no aparece"):
        return False
    campo = busca(c, "text", "Nombre de fichero:")
    comprueba(campo is not None and "focused" in estados(campo),
              f"{momento}: el nombre de fichero tiene el foco")
    captura(f"dialogo-{momento}".replace(" ", "-"))
    todos_con_nombre(c, f"{momento}: diálogo de fichero")
    # Se borra lo que proponga el diálogo y se escribe la ruta entera.
    tecla("ctrl+a")
    escribe(ruta)
    tecla("Return")
    espera(lambda: not any(v.name == titulo for v in ventanas_sueltas()), 5)
    return True


def caption():
    return principal().name


ROLES_CON_NOMBRE = {"push button", "menu item", "check box", "radio button", "text", "combo box", "dialog",
                    "alert", "internal frame", "page tab", "toggle button", "spin button"}


def sin_nombre(ventana):
    """Controles visibles que un lector de pantalla no sabría nombrar."""
    faltan = []
    for x in busca(ventana, todos=True):
        if rol(x) in ROLES_CON_NOMBRE and "showing" in estados(x) and not (x.name or "").strip():
            faltan.append(rol(x))
    return faltan


def todos_con_nombre(ventana, momento):
    faltan = sin_nombre(ventana)
    comprueba(not faltan, f"{momento}: todos los controles tienen nombre accesible", repr(faltan))


PID_ZUV = [0]


def titulos_x():
    """Títulos que el servidor X muestra para las ventanas visibles del programa."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(PID_ZUV[0])], capture_output=True,
                         text=True).stdout.split()
    nombres = []
    for i in ids:
        n = subprocess.run(["xdotool", "getwindowname", i], capture_output=True, text=True).stdout.rstrip("\n")
        if n:
            nombres.append(n)
    return nombres


def titulo(esperado, momento):
    espera(lambda: caption() == esperado, 5)
    igual(caption(), esperado, f"{momento}: título (accesible)")
    espera(lambda: esperado in titulos_x(), 3)
    comprueba(esperado in titulos_x(), f"{momento}: título de la ventana en X", repr(titulos_x()))


def ventana_hija(nombre):
    area = busca(principal(), "layered pane", "Área de trabajo", hondo=3)
    for v in busca(area, todos=True, hondo=3):
        if v.name == nombre and v.getRoleName() in ("internal frame", "frame", "filler", "panel") \
                and "showing" in estados(v):
            return v
    return None


# --- Rejilla de ramales ---------------------------------------------------------------------------

TITULO_REJILLA = "Datos de los ramales y de las subcuencas tributarias"
CAMPOS_RAMAL = ("Longitud", "Nombre", "Tamaño", "Pendiente", "Manning", "Superficie", "CLC", "CLL", "Tiempo",
                "CaudalD", "CaudalI")


def celda(tabla, fila, columna):
    return tabla.queryTable().getAccessibleAt(fila, columna)


def pulsa_en(a, veces=1):
    x, y, ancho, alto = a.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + ancho // 2), str(y + alto // 2), "click", "--repeat",
                    str(veces), "--delay", "80", "1"], check=True)
    time.sleep(0.3)


def abre_rejilla(momento):
    enfoca_principal()
    accion(busca(barra(), "menu item", "Datos ramales y subcuencas"))
    rejilla = espera(lambda: ventana_hija("Ramales y subcuencas"), 5)
    comprueba(rejilla is not None, f"{momento}: se abre la rejilla \"Ramales y subcuencas\"")
    tabla = busca(rejilla, "table", TITULO_REJILLA) if rejilla else None
    comprueba(tabla is not None, f"{momento}: la rejilla se llama \"{TITULO_REJILLA}\"")
    return rejilla, tabla


def escribe_celdas(tabla, fila, textos):
    """Pulsa en la primera celda y escribe cada texto seguido del tabulador, como el usuario."""
    pulsa_en(celda(tabla, fila, 0), 2)
    for t in textos:
        tecla("ctrl+a")
        escribe(t)
        tecla("Tab")


def escenario_rejilla(carpeta_datos, ruta):
    paso("Rejilla de ramales: un ramal nuevo, una celda cambiada, deshacer, aceptar y guardar")
    rejilla, tabla = abre_rejilla("rejilla")
    if not tabla:
        return
    todos_con_nombre(rejilla, "rejilla de ramales")
    igual(tabla.queryTable().nRows, 3, "la rejilla muestra dos ramales y la fila nueva")
    # Lo guardado por el último "Guardar" (con los tamaños que eligió el cálculo).
    a, b, guardado = lee_red(ruta)[0]
    igual([celda(tabla, 0, c).name for c in range(13)],
          [str(a), str(b)] + [guardado[c] if c == "Nombre" else format(guardado[c], "g").replace(".", SEP[0])
                            for c in CAMPOS_RAMAL],
          "celdas del primer ramal, como en el proyecto guardado")
    escribe_celdas(tabla, 2, ["3", "4", "75.5", "C", "0", "0", "", "0.8", "0.7", "0.9", "6", "0.001", ""])
    tecla("Escape")
    igual(tabla.queryTable().nRows, 4, "el ramal nuevo está en la rejilla")
    escribe_celdas(tabla, 0, ["1", "2", "abc"])
    responde("ERROR:", "La columna \"Longitud (m)\" no admite \"abc\": no es un número.", ["Aceptar"],
             "Aceptar", "celda que no es un número")
    igual(celda(tabla, 0, 2).name, "120", "la celda rechazada conserva su valor")
    escribe_celdas(tabla, 0, ["1", "2", "150"])
    tecla("Escape")
    igual(celda(tabla, 0, 2).name, "150", "la celda cambiada")
    deshacer = busca(rejilla, "push button", "Deshacer cambio de Longitud (1-2)")
    comprueba(deshacer is not None, "el botón de deshacer nombra el cambio",
              repr([b.name for b in busca(rejilla, "push button", todos=True)]))
    pulsa_en(celda(tabla, 1, 3))
    tecla("ctrl+z")
    igual(celda(tabla, 0, 2).name, "120", "Ctrl+Z deshace el cambio")
    tecla("ctrl+y")
    igual(celda(tabla, 0, 2).name, "150", "Ctrl+Y lo rehace")
    captura("rejilla")
    accion(busca(rejilla, "push button", "Aceptar Valores"), "Press")
    comprueba(espera(lambda: ventana_hija("Ramales y subcuencas") is None, 5) is not None,
              "\"Aceptar Valores\" cierra la rejilla")
    enfoca_principal()
    tecla("alt+a", "g")
    espera(lambda: not ventanas_sueltas(), 5)
    red = lee_red(ruta)
    igual([(a, b) for a, b, _ in red], [(1, 2), (2, 3), (3, 4)], "ramales guardados, por sus vértices")
    if len(red) == 3:
        igual(red[0][2]["Longitud"], 150.0, "la longitud cambiada está guardada")
        nuevo = red[2][2]
        igual([nuevo[c] for c in CAMPOS_RAMAL],
              [75.5, "C", 0.0, 0.0, None, 0.8, 0.7, 0.9, 6.0, 0.001, None],
              "el ramal nuevo guardado como se escribió (blancos nulos)")

    paso("Rejilla de ramales: cancelar no cambia el proyecto")
    rejilla, tabla = abre_rejilla("cancelar")
    if tabla:
        escribe_celdas(tabla, 1, ["2", "3", "999"])
        tecla("Escape")
        accion(busca(rejilla, "push button", "Cancelar"), "Press")
        espera(lambda: ventana_hija("Ramales y subcuencas") is None, 5)
        rejilla, tabla = abre_rejilla("tras cancelar")
        if tabla:
            igual(celda(tabla, 1, 2).name, "120", "tras Cancelar la rejilla vuelve a mostrar el proyecto")
            # Un cambio aceptado deja el proyecto sin guardar, para la pregunta de Salir.
            escribe_celdas(tabla, 1, ["2", "3", "121"])
            tecla("Escape")
            accion(busca(rejilla, "push button", "Aceptar Valores"), "Press")
            espera(lambda: ventana_hija("Ramales y subcuencas") is None, 5)


def escenario_tabla():
    paso("Resultados > Tabla")
    enfoca_principal()
    accion(busca(barra(), "menu item", "Tabla"))
    comprueba(not ventanas_sueltas(), "la tabla de un cálculo completo no muestra ningún cuadro",
              repr([lee_cuadro(c) for c in ventanas_sueltas()]))
    tabla = espera(lambda: ventana_hija("Resultados del cálculo de la red de saneamiento"), 5)
    if not comprueba(tabla is not None, "se abre la tabla de resultados"):
        return
    rejilla = busca(tabla, "table", "Resultado de los Calculos de la Red de Saneamineto")
    if comprueba(rejilla is not None, "la rejilla de resultados tiene su título"):
        t = rejilla.queryTable()
        igual(t.nRows, 2, "una fila por ramal")
        igual([t.getColumnDescription(c) or t.getColumnHeader(c).name for c in range(t.nColumns)],
              ["Ramal", "Tipo S.", "Tamaño", "J%", "Qllena", "Vllena", "Dll", "tQmax", "Qmax", "Vqmax", "Gqmax%",
               "Qnp", "VQnp", "GQnp%"], "columnas de la tabla")
        igual([celda(rejilla, f, 0).name for f in range(2)], ["1: 1 - 2", "2: 2 - 3"], "referencias de los ramales")
    captura("tabla")
    todos_con_nombre(tabla, "tabla de resultados")
    accion(busca(barra(), "menu item", "Tabla"))
    comprueba(espera(lambda: ventana_hija("Resultados del cálculo de la red de saneamiento") is None, 5) is not None,
              "la entrada Tabla cierra la tabla")


# --- Catálogo: explorador, diálogo de la sección y editor ------------------------------------------

def cinco(x):
    """Un valor como lo guarda el editor: hacia abajo a 5 decimales."""
    return math.floor(x * 100000) / 100000


def marco_llena(h, a, ch, ca):
    """Área y perímetro de un marco lleno con cartelas, calculados aquí aparte."""
    return h * a - 2 * ch * ca, 2 * (a - 2 * ca) + 2 * (h - 2 * ch) + 4 * math.hypot(ch, ca)


def seccion_guardada(ruta, nombre):
    """(fila de Secciones, {tabla: filas}) de la sección de ese nombre, o (None, {})."""
    con = sqlite3.connect(ruta)
    try:
        fila = con.execute('SELECT Ref, Tipo, "Tamaño", "Calado Máximo", "Área", "Perímetro", Radio '
                           "FROM Secciones WHERE Nombre = ?", (nombre,)).fetchone()
        filas = {}
        ref = fila[0] if fila else None
        for t in ("Vector Parámetros", "Vector Calados", "Vector Areas", "Vector arh23", "Vector Anchos"):
            filas[t] = con.execute(f'SELECT count(*) FROM "{t}" WHERE Referencia = ?', (ref,)).fetchone()[0]
        parametros = [r[0] for r in con.execute('SELECT "Parámetro" FROM "Vector Parámetros" '
                                                "WHERE Referencia = ? ORDER BY rowid", (ref,))]
        return fila, filas, parametros
    finally:
        con.close()


def pulsa(ventana, boton, momento):
    b = busca(ventana, "push button", boton)
    if not comprueba(b is not None and "showing" in estados(b), f"{momento}: botón \"{boton}\""):
        return False
    comprueba("enabled" in estados(b), f"{momento}: \"{boton}\" activo")
    accion(b, "Press")
    time.sleep(0.4)
    return True


def escribe_en_caja(ventana, nombre, texto, momento):
    """Escribe con el teclado en la caja de ese nombre accesible, sustituyendo lo que tenga."""
    caja = busca(ventana, "text", nombre)
    if not comprueba(caja is not None, f"{momento}: caja \"{nombre}\""):
        return
    caja.queryComponent().grabFocus()
    time.sleep(0.2)
    tecla("ctrl+a", "BackSpace")
    escribe(texto)
    time.sleep(0.2)


def texto_caja(ventana, nombre):
    caja = busca(ventana, "text", nombre)
    return texto_de(caja) if caja else None


def elige_tipo(datos, bajadas):
    """Elige el tipo en la lista con las flechas: 0 Circular, 1 Marco, 2 Por Anchos."""
    lista = busca(datos, "combo box")
    # Un clic abre la lista; se baja desde el primero y se acepta.
    x, y, w, h = lista.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"], check=True)
    time.sleep(0.5)
    tecla("Home")
    for _ in range(bajadas):
        tecla("Down")
    tecla("Return")
    time.sleep(0.5)


def elige_fila(explorador, nombre, momento):
    """Pulsa con el ratón la celda del nombre en la rejilla del explorador."""
    celda = espera(lambda: next((c for c in busca(explorador, "table cell", todos=True)
                                 if c.name == nombre and "showing" in estados(c)), None), 5)
    if not comprueba(celda is not None, f"{momento}: la rejilla muestra {nombre}"):
        return False
    x, y, w, h = celda.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"], check=True)
    time.sleep(0.4)
    return True


def escenario_catalogo(carpeta_programa, carpeta_datos):
    base = os.path.join(carpeta_programa, "Catalogo.mdb")

    paso("Utilidades > Catálogo")
    enfoca_principal()
    accion(busca(barra(), "menu item", "Catálogo"))
    explorador = espera(lambda: ventana_hija("Secciones existentes"), 5)
    if not comprueba(explorador is not None, "se abre el explorador del catálogo"):
        return
    todos_con_nombre(explorador, "explorador del catálogo")
    comprueba(busca(explorador, "table", "CATALOGO DE SECCIONES") is not None,
              "la rejilla se llama CATALOGO DE SECCIONES")
    for b in ("Borrar", "Imprimir", "Nuevo", "Editar", "Cerrar"):
        comprueba(busca(explorador, "push button", b) is not None, f"el explorador tiene el botón {b}")
    captura("catalogo-explorador")
    compara_menus({}, {("Utilidades", "Catálogo"): (True, False, None)}, "con el explorador abierto")

    paso("Catálogo > Nuevo: un marco, con la cartela que no cabe y con la que sí")
    pulsa(explorador, "Nuevo", "explorador")
    datos = espera(lambda: ventana_hija("Datos de la sección"), 5)
    if not comprueba(datos is not None, "se abre el diálogo de la sección"):
        return
    comprueba("enabled" not in estados(busca(explorador, "push button", "Nuevo")),
              "el explorador queda desactivado con el diálogo abierto")
    elige_tipo(datos, 1)
    for etiqueta in ("h: Alto", "a: Ancho", "ch: Altura cartela", "ca: Anchura cartela"):
        comprueba(busca(datos, "text", etiqueta) is not None, f"el marco tiene la caja \"{etiqueta}\"")
    todos_con_nombre(datos, "diálogo de la sección (marco)")
    escribe_en_caja(datos, "Nombre", "  marco conducido ", "diálogo")
    h, a, ch, ca = 2.0, 2.0, 0.2, 1.01
    for etiqueta, valor in (("h: Alto", "2"), ("a: Ancho", "2"), ("ch: Altura cartela", "0.2"),
                            ("ca: Anchura cartela", "1.01")):
        escribe_en_caja(datos, etiqueta, valor, "diálogo")
    captura("catalogo-datos-marco")
    pulsa(datos, "Calcular", "diálogo")
    responde("Parámetros de la sección", "Valores incogruentes. Revisar", ["Aceptar"], "Aceptar",
             "cartela que no cabe")
    comprueba(ventana_hija("Resultados del cálculo de la sección") is None, "con la cartela que no cabe no hay editor")
    # Una letra en una caja numérica: aviso y no se escribe.
    caja = busca(datos, "text", "ca: Anchura cartela")
    caja.queryComponent().grabFocus()
    time.sleep(0.2)
    tecla("x")
    responde("ZUV", "Error: Solo caracteres numéricos.", ["Aceptar"], "Aceptar", "letra en una caja")
    ca = 1.0
    escribe_en_caja(datos, "ca: Anchura cartela", "1", "diálogo")
    pulsa(datos, "Calcular", "diálogo")
    editor = espera(lambda: ventana_hija("Resultados del cálculo de la sección"), 5)
    if not comprueba(editor is not None, "Calcular abre el editor"):
        return
    todos_con_nombre(editor, "editor de la sección")
    area, perimetro = marco_llena(h, a, ch, ca)
    igual((texto_caja(editor, "Área sección llena") or "").replace(",", "."), f"{cinco(area):g}",
          "área del marco en el editor")
    for b in ("Nueva", "Cancelar", "Guardar imagen"):
        comprueba(busca(editor, "push button", b) is not None, f"el editor tiene el botón {b}")
    comprueba(busca(editor, "push button", "Aceptar Modificaciones") is None or
              "showing" not in estados(busca(editor, "push button", "Aceptar Modificaciones")),
              "sin edición no se ofrece Aceptar Modificaciones")
    captura("catalogo-editor-marco")
    # La imagen del contorno y de las curvas.
    png = os.path.join(carpeta_datos, "marco.png")
    pulsa(editor, "Guardar imagen", "editor")
    dialogo_fichero("Guardar imagen de la sección", png, "guardar imagen")
    comprueba(os.path.exists(png) and open(png, "rb").read(8) == b"\x89PNG\r\n\x1a\n", "se escribe marco.png")
    pulsa(editor, "Nueva", "editor")
    comprueba(espera(lambda: ventana_hija("Resultados del cálculo de la sección") is None, 5) is not None,
              "Nueva cierra el editor")
    fila, filas, parametros = seccion_guardada(base, "MARCO CONDUCIDO")
    if comprueba(fila is not None, "MARCO CONDUCIDO está en Secciones, en mayúsculas y sin blancos"):
        ref = fila[0]
        igual(fila[1], 3, "tipo del marco guardado")
        igual((fila[2], fila[3]), (2.0, 2.0), "tamaño y calado máximo del marco")
        comprueba(abs(fila[4] - area) < 1e-5 and abs(fila[5] - perimetro) < 1e-5,
                  "área y perímetro del marco como su geometría", f"{fila[4:6]} frente a {(area, perimetro)}")
        igual(filas, {"Vector Parámetros": 43, "Vector Calados": 101, "Vector Areas": 101, "Vector arh23": 101,
                      "Vector Anchos": 101}, "filas de los vectores del marco")
        igual(parametros[:4], [2.0, 2.0, 0.2, 1.0], "parámetros del marco")
    pulsa(datos, "Cerrar", "diálogo")
    comprueba(espera(lambda: ventana_hija("Datos de la sección") is None, 5) is not None, "Cerrar cierra el diálogo")

    paso("Catálogo > Editar: el marco con otra altura, reescrito en su sitio")
    if elige_fila(explorador, "MARCO CONDUCIDO", "editar") and fila is not None:
        pulsa(explorador, "Editar", "explorador")
        datos = espera(lambda: ventana_hija("Datos de la sección"), 5)
        if comprueba(datos is not None, "Editar abre el diálogo"):
            igual(texto_caja(datos, "Nombre"), "MARCO CONDUCIDO", "el diálogo trae el nombre")
            igual(texto_caja(datos, "ca: Anchura cartela"), "1", "el diálogo trae los parámetros")
            escribe_en_caja(datos, "h: Alto", "2.5", "diálogo en edición")
            pulsa(datos, "Calcular", "diálogo en edición")
            editor = espera(lambda: ventana_hija("Resultados del cálculo de la sección"), 5)
            if comprueba(editor is not None, "Calcular abre el editor en edición"):
                pulsa(editor, "Aceptar Modificaciones", "editor en edición")
                espera(lambda: ventana_hija("Resultados del cálculo de la sección") is None, 5)
                nueva, filas, _ = seccion_guardada(base, "MARCO CONDUCIDO")
                area2, perimetro2 = marco_llena(2.5, 2.0, 0.2, 1.0)
                comprueba(nueva is not None and nueva[0] == ref, "la sección editada conserva su referencia")
                comprueba(nueva is not None and abs(nueva[4] - area2) < 1e-5 and abs(nueva[5] - perimetro2) < 1e-5,
                          "área y perímetro reescritos", repr(nueva))
                igual(sum(filas.values()), 43 + 4 * 101, "la reescritura no añade filas")
            pulsa(datos, "Cerrar", "diálogo en edición")
            espera(lambda: ventana_hija("Datos de la sección") is None, 5)

    paso("Catálogo > Nuevo: una sección por anchos sin el punto de la base")
    pulsa(explorador, "Nuevo", "explorador")
    datos = espera(lambda: ventana_hija("Datos de la sección"), 5)
    if comprueba(datos is not None, "se abre el diálogo de la sección"):
        elige_tipo(datos, 2)
        comprueba(busca(datos, "table", "Parámetros (m)") is not None, "por anchos muestra la rejilla de puntos")
        escribe_en_caja(datos, "Nombre", "anchos conducido", "diálogo por anchos")
        pulsa(datos, "Borrar datos", "diálogo por anchos")
        for alto, ancho in (("0.5", "1"), ("1", "1")):
            pulsa(datos, "Añadir punto", "diálogo por anchos")
            escribe(alto)
            tecla("Tab")
            escribe(ancho)
            tecla("Return")
        todos_con_nombre(datos, "diálogo de la sección (por anchos)")
        captura("catalogo-datos-anchos")
        pulsa(datos, "Calcular", "diálogo por anchos")
        responde("ZUV", "No se ha definido el ancho en la base. Se adopta el valor de 0 m", ["Aceptar"], "Aceptar",
                 "punto de la base")
        editor = espera(lambda: ventana_hija("Resultados del cálculo de la sección"), 5)
        if comprueba(editor is not None, "Calcular abre el editor de la sección por anchos"):
            captura("catalogo-editor-anchos")
            pulsa(editor, "Nueva", "editor por anchos")
            espera(lambda: ventana_hija("Resultados del cálculo de la sección") is None, 5)
        anchos, _, parametros = seccion_guardada(base, "ANCHOS CONDUCIDO")
        if comprueba(anchos is not None, "ANCHOS CONDUCIDO está en Secciones"):
            igual(parametros[1:5], [3.0, 0.0, 0.5, 1.0], "tres puntos, el primero en la base")
            comprueba(abs(anchos[4] - 0.75) < 1e-5, "área de la sección por anchos", repr(anchos))
        pulsa(datos, "Cerrar", "diálogo por anchos")
        espera(lambda: ventana_hija("Datos de la sección") is None, 5)

    paso("Catálogo > Borrar el marco")
    if elige_fila(explorador, "MARCO CONDUCIDO", "borrar") and fila is not None:
        pulsa(explorador, "Borrar", "explorador")
        responde("Eliminar", "¿Desea eliminar el registro?", ["Sí", "No"], "Sí", "borrar")
        time.sleep(0.5)
        borrada, filas, _ = seccion_guardada(base, "MARCO CONDUCIDO")
        comprueba(borrada is None, "MARCO CONDUCIDO ya no está en Secciones")
        con = sqlite3.connect(base)
        restos = sum(con.execute(f'SELECT count(*) FROM "{t}" WHERE Referencia = ?', (ref,)).fetchone()[0]
                     for t in ("Vector Parámetros", "Vector Calados", "Vector Areas", "Vector arh23", "Vector Anchos"))
        con.close()
        igual(restos, 0, "sus vectores se han borrado")
    captura("catalogo-tras-borrar")

    paso("Catálogo > Cerrar")
    pulsa(explorador, "Cerrar", "explorador")
    comprueba(espera(lambda: ventana_hija("Secciones existentes") is None, 5) is not None,
              "Cerrar cierra el explorador")
    compara_menus({}, {("Utilidades", "Catálogo"): (True, True, None)}, "tras cerrar el explorador")


# --- Ventanas de datos: datos generales, criterios, valores por defecto ------------------------------

# Separador decimal con el que trabaja el programa en esta ejecución (el de su configuración regional).
SEP = [","]


def num(texto):
    """Texto de número escrito con "," tal como lo muestra el programa."""
    return texto.replace(",", SEP[0])


def tecleado(texto):
    """Lo que queda en una caja de datos al teclear texto: "." y "," pasan a ser el separador."""
    return texto.replace(".", SEP[0]).replace(",", SEP[0])


def caja(ventana, nombre):
    return busca(ventana, "text", nombre)


def pulsa_con_raton(a):
    x, y, ancho, alto = a.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + ancho // 2), str(y + alto // 2), "click", "1"], check=True)
    time.sleep(0.3)


def escribe_en(ventana, nombre, texto):
    """Pone el ratón en la caja, selecciona todo y teclea el texto (vacío: la deja en blanco)."""
    c = caja(ventana, nombre)
    if not comprueba(c is not None, f"hay una caja \"{nombre}\""):
        return None
    pulsa_con_raton(c)
    tecla("ctrl+a", "Delete")
    if texto:
        escribe(texto)
        time.sleep(0.3)
    return c


def abre_datos(entrada, titulo):
    enfoca_principal()
    accion(busca(barra(), "menu item", entrada))
    v = espera(lambda: ventana_hija(titulo), 5)
    comprueba(v is not None, f"\"Datos > {entrada}\" abre \"{titulo}\"")
    return v


def se_cierra(titulo, momento):
    return comprueba(espera(lambda: ventana_hija(titulo) is None, 5) is not None or ventana_hija(titulo) is None,
                     f"{momento}: se cierra \"{titulo}\"")


def pulsa_boton(ventana, boton):
    b = busca(ventana, "push button", boton)
    if comprueba(b is not None, f"hay un botón \"{boton}\" en \"{ventana.name}\""):
        accion(b, "Press")


def comprueba_cajas(ventana, esperados, momento):
    for nombre, valor in esperados.items():
        c = caja(ventana, nombre)
        igual(texto_de(c) if c else None, valor, f"{momento}: caja \"{nombre}\"")


def lee_datos_proyecto(ruta):
    """Los datos generales, los criterios y los valores por defecto de un .ZUV (hasta los cuatro Valor)."""
    datos = open(ruta, "rb").read()
    texto = lambda pos, n: datos[pos:pos + n].decode("cp1252")
    p = {"Titulo": texto(63, 63), "Localizacion": texto(126, 63), "Autor": texto(189, 63),
         "Referencia": texto(252, 63)}
    generales = ["CoefPuntaDomesticas", "CoefPuntaIndustriales", "FactorRetornoCortas", "K1Cortas", "K2Cortas",
                 "K3Cortas", "FactorRetornoLargas", "K1Largas", "K2Largas", "K3Largas", "DuracionMinima",
                 "DuracionMaxima", "FactorProgresion", "ExponenteSuperficie", "SuperficieMinima"]
    p.update(zip(generales, struct.unpack_from("<15f", datos, 315)))
    p["Criterios"] = list(struct.unpack_from("<12f", datos, 375))
    p["Aplica"] = list(struct.unpack_from("<12h", datos, 423))
    p["SeccionDefecto"] = texto(447, 50)
    defecto = ["ManningDefecto", "CLCDefecto", "CLLDefecto", "TiempoDefecto", "PendienteDefecto", "TamanoDefecto"]
    p.update(zip(defecto, struct.unpack_from("<6f", datos, 497)))
    pos = 521
    for nombre in ("DuracionMinimaDefecto", "DuracionMaximaDefecto", "SuperficieMinimaDefecto", "ExponenteDefecto"):
        (etiqueta,) = struct.unpack_from("<h", datos, pos)
        fin = lee_valor(datos, pos)
        cuerpo = datos[pos + 2:fin]
        formatos = {2: "<h", 3: "<i", 4: "<f", 5: "<d"}
        if etiqueta == 8:
            p[nombre] = (8, cuerpo[2:].decode("cp1252"))
        elif etiqueta in formatos:
            p[nombre] = (etiqueta, struct.unpack(formatos[etiqueta], cuerpo)[0])
        else:
            p[nombre] = (etiqueta, None)
        pos = fin
    return p


def real32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def ventanas_de_datos(carpeta_datos):
    """Datos generales, criterios y valores por defecto de un proyecto nuevo: se escriben, se aceptan, se
    cancelan y se cierran con su entrada; al final se guarda el proyecto y se lee el fichero."""
    G = "DATOS GENERALES DEL PROYECTO"
    C = "Criterios de Comprobación y Dimesionamiento"
    D = "VALORES A UTILIZAR POR DEFECTO"
    superficie = "Superficie mínima para considerar coeficiente de desigual reparto"
    duracion = "Duración máxima de lluvia a considerar en el cálculo (h)"
    progresion = "Factor de progresión de las duraciones de lluvia a considerar"

    paso("Datos generales: lo que muestra un proyecto nuevo")
    g = espera(lambda: ventana_hija(G), 5)
    if not comprueba(g is not None, "Nuevo abre los datos generales"):
        return
    todos_con_nombre(g, "datos generales")
    nombres = {x.name for x in busca(g, todos=True) if x.name}
    for t in ("IDENTIFICACION DEL PROYECTO:", "COEFICIENTES DE PUNTA DEL CAUDAL: ", "LLUVIA",
              "Im (en l/s.ha) =  k1 . (DLL + k2)^k3", "Coef. Curva intensidad-duración", "k1", "k2", "k3",
              "Aceptar Valores", "Cancelar"):
        comprueba(t in nombres, f"los datos generales muestran \"{t}\"")
    comprueba_cajas(g, {"Título del Proyecto": "", "Coeficiente de punta para aguas negras industriales": num("2,5"),
                        "Intensidad lluvias corta duración (para DLL en min) k1": num("3662,3"),
                        "Intensidad lluvias corta duración (para DLL en min) k3": num("-0,96"),
                        duracion: "72", progresion: num("1,1"), superficie: "2500"}, "datos generales")
    comprueba("focused" in estados(caja(g, "Título del Proyecto")), "el título tiene el foco al abrir")
    captura("datos-generales")

    paso("Datos generales: escribir, Intro, un número que no cabe, el tabulador hasta Aceptar Valores")
    titulo_red = "Red de prueba, fase 1.2"
    escribe_en(g, "Título del Proyecto", titulo_red)
    tecla("Return")
    comprueba("focused" in estados(caja(g, "Localización")), "Intro pasa del título a Localización")
    escribe("Km 2.5")
    time.sleep(0.3)
    igual(texto_de(caja(g, "Localización")), tecleado("Km 2.5"), "\".\" escribe el separador decimal")
    escribe_en(g, progresion, "1.5")
    igual(texto_de(caja(g, progresion)), tecleado("1.5"), "1.5 en el factor de progresión")
    escribe_en(g, duracion, "48")
    escribe_en(g, superficie, "1e39")
    mayor = num("3,402823E+38")
    responde("ERROR:", f"El número escrito en «{superficie}» no se puede guardar: ha de estar entre -{mayor} y "
             f"{mayor}.\nSe mantiene el valor anterior.", ["Aceptar"], "Aceptar", "numero que no cabe")
    igual(texto_de(caja(g, superficie)), "1e3", "el número que no cabe no entra en la caja")
    escribe_en(g, superficie, "3000")
    captura("datos-generales-escritos")
    tecla("Tab")
    se_cierra(G, "el tabulador hasta \"Aceptar Valores\"")

    paso("Datos generales: Cancelar no guarda; la duración máxima en blanco toma la de por defecto")
    g = abre_datos("Datos Generales", G)
    if g:
        comprueba_cajas(g, {"Título del Proyecto": tecleado(titulo_red), duracion: "48", superficie: "3000"},
                        "datos generales aceptados")
        escribe_en(g, "Título del Proyecto", "NO GUARDAR")
        pulsa_boton(g, "Cancelar")
        se_cierra(G, "Cancelar")
    g = abre_datos("Datos Generales", G)
    if g:
        igual(texto_de(caja(g, "Título del Proyecto")), tecleado(titulo_red), "Cancelar no ha guardado el título")
        escribe_en(g, duracion, "")
        pulsa_boton(g, "Aceptar Valores")
        se_cierra(G, "Aceptar Valores")

    paso("Criterios: lo que muestran, escribir y aceptar")
    c = ventana_hija(C)
    if not comprueba(c is not None, "Nuevo abre los criterios"):
        c = abre_datos("Criterios", C)
    if c:
        todos_con_nombre(c, "criterios")
        nombres = {x.name for x in busca(c, "label", todos=True)}
        for t in ("CRITERIO", "Unidad", "Valor", "Aplicabilidad", "Velocidad mínima para el caudal Qllena/100"):
            comprueba(t in nombres, f"los criterios muestran \"{t}\"")
        marcadas = {x.name: "checked" in estados(x) for x in busca(c, "check box", todos=True)}
        igual(len(marcadas), 12, "doce casillas de aplicabilidad")
        igual(sorted(n for n, m in marcadas.items() if not m),
              ["Pendiente mínima admisible", "Velocidad mínima para el caudal Qllena/100"],
              "casillas sin marcar con los datos usuales")
        comprueba_cajas(c, {"Tamaño mínimo del colector": num("0,4"), "Pendiente mínima admisible": num("0,02"),
                            "Grado de llenado máximo para caudal aguas negras": "70"}, "criterios")
        captura("criterios")
        casilla = busca(c, "check box", "Tamaño mínimo del colector")
        accion(casilla)
        time.sleep(0.3)
        comprueba("checked" not in estados(casilla), "la casilla del tamaño mínimo se desmarca")
        escribe_en(c, "Velocidad máxima de circulación (para tamaños >= 1 m)", "")
        escribe_en(c, "Velocidad mínima para el caudal a sección llena Qllena", "0.9")
        igual(texto_de(caja(c, "Velocidad mínima para el caudal a sección llena Qllena")), tecleado("0.9"),
              "0.9 en un criterio")
        tecla("Return")
        comprueba("focused" in estados(caja(c, "Velocidad mínima para el caudal Qllena/10")),
                  "Intro pasa a la fila siguiente")
        pulsa_boton(c, "Aceptar Valores")
        se_cierra(C, "Aceptar Valores")

    paso("Criterios: cerrar con su entrada del menú pierde lo escrito")
    c = abre_datos("Criterios", C)
    if c:
        escribe_en(c, "Tamaño mínimo del colector", "0.7")
        enfoca_principal()
        accion(busca(barra(), "menu item", "Criterios"))
        se_cierra(C, "la entrada \"Criterios\"")
    c = abre_datos("Criterios", C)
    if c:
        igual(texto_de(caja(c, "Tamaño mínimo del colector")), num("0,4"), "el menú no ha guardado el criterio")
        pulsa_boton(c, "Cancelar")
        se_cierra(C, "Cancelar")

    paso("Valores por defecto: escribir, aceptar y cancelar")
    v = abre_datos("Valores por Defecto", D)
    if v:
        todos_con_nombre(v, "valores por defecto")
        comprueba_cajas(v, {"Nombre de la sección": "C", "Coeficiente de rugosidad de Manning": num("0,013"),
                            "Tamaño mínimo del colector": "0",
                            "Exponente de la superficie vertiente para coef. desigual reparto": num("-0,2"),
                            "Duración máxima de lluvia a considerar": "72"}, "valores por defecto")
        captura("valores-defecto")
        escribe_en(v, "Superficie vertiente mínima para considerar coef. desigual reparto", "3000")
        escribe_en(v, "Tamaño mínimo del colector", "")
        pulsa_boton(v, "Aceptar Valores")
        se_cierra(D, "Aceptar Valores")
    v = abre_datos("Valores por Defecto", D)
    if v:
        escribe_en(v, "Nombre de la sección", "OV")
        pulsa_boton(v, "Cancelar")
        se_cierra(D, "Cancelar")
    compara_menus(MENUS_NUEVO, datos(False, True, False, False, True), "tras las ventanas de datos")

    paso("Guardar como Datos.ZUV y leer lo guardado")
    ruta = os.path.join(carpeta_datos, "Datos.ZUV")
    enfoca_principal()
    tecla("alt+a", "o")
    dialogo_fichero("Guardar Proyecto como...", ruta, "guardar los datos")
    titulo("ZUV - " + ruta, "tras guardar los datos")
    if not comprueba(os.path.exists(ruta), "se escribe Datos.ZUV"):
        return
    p = lee_datos_proyecto(ruta)
    igual(p["Titulo"], tecleado(titulo_red).ljust(63), "Datos.ZUV: título")
    igual(p["Localizacion"], tecleado("Km 2.5").ljust(63), "Datos.ZUV: localización")
    igual(p["Autor"], " " * 63, "Datos.ZUV: autor en blanco")
    igual(p["FactorProgresion"], 1.5, "Datos.ZUV: factor de progresión")
    igual(p["DuracionMaxima"], 4320.0, "Datos.ZUV: duración máxima en blanco, la de por defecto")
    igual(p["SuperficieMinima"], 3000.0, "Datos.ZUV: superficie mínima")
    igual(p["K1Cortas"], real32(3662.3), "Datos.ZUV: k1 de las lluvias cortas sin tocar")
    igual(p["Criterios"][0], real32(0.4), "Datos.ZUV: tamaño mínimo sin cambiar")
    igual(p["Criterios"][4], 0.0, "Datos.ZUV: velocidad máxima para tamaños >= 1 m en blanco")
    igual(p["Criterios"][7], real32(0.9), "Datos.ZUV: velocidad mínima a sección llena")
    igual(p["Aplica"], [0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1], "Datos.ZUV: aplicabilidad")
    igual(p["SeccionDefecto"], "C".ljust(50), "Datos.ZUV: sección por defecto")
    igual(p["TamanoDefecto"], real32(0.4), "Datos.ZUV: tamaño mínimo por defecto en blanco")
    igual(p["SuperficieMinimaDefecto"], (8, "3000"), "Datos.ZUV: superficie mínima por defecto como texto")
    igual(p["ExponenteDefecto"], (8, num("-0,2")), "Datos.ZUV: exponente por defecto como texto")
    igual(p["DuracionMinimaDefecto"], (8, "10"), "Datos.ZUV: duración mínima por defecto como texto")
    igual(p["DuracionMaximaDefecto"], (5, 4320.0), "Datos.ZUV: duración máxima por defecto en minutos")


# --- Editor gráfico y gráfico de resultados -------------------------------------------------------

TITULO_PALETA = "Defición de la topología de la red"


def posicion_en_estado(ventana):
    """(x, y) del mundo que la línea de estado de la ventana dice que hay bajo el ratón."""
    for etiqueta in busca(ventana, "label", todos=True):
        texto = etiqueta.name or ""
        if "x: " in texto and "y: " in texto:
            x = texto.split("x: ")[1].split()[0].replace(",", ".")
            y = texto.split("y: ")[1].split()[0].replace(",", ".")
            return float(x), float(y)
    return None


def mueve_raton(x, y):
    subprocess.run(["xdotool", "mousemove", str(int(x)), str(int(y))], check=True)
    time.sleep(0.3)


def calibra(ventana, plano):
    """Paso del mundo a la pantalla: se mueve el ratón a dos puntos del plano y se lee en la línea
    de estado dónde está cada uno."""
    x0, y0, ancho, alto = plano.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    puntos = [(x0 + ancho * 0.3, y0 + alto * 0.3), (x0 + ancho * 0.7, y0 + alto * 0.7)]
    mundo = []
    for px, py in puntos:
        mueve_raton(px - 3, py - 3)
        mueve_raton(px, py)
        mundo.append(espera(lambda: posicion_en_estado(ventana), 3))
    if not comprueba(all(mundo), "la línea de estado dice la posición del ratón"):
        return None
    (ax, ay), (bx, by) = [(int(px), int(py)) for px, py in puntos]
    (mx1, my1), (mx2, my2) = mundo
    sx, sy = (bx - ax) / (mx2 - mx1), (by - ay) / (my2 - my1)
    a_pantalla = lambda x, y: (round(ax + (x - mx1) * sx), round(ay + (y - my1) * sy))
    # Lo que se ve del mundo: (izquierda, abajo, derecha, arriba).
    a_mundo = lambda px, py: (mx1 + (px - ax) / sx, my1 + (py - ay) / sy)
    (izq, arriba), (der, abajo) = a_mundo(x0, y0), a_mundo(x0 + ancho, y0 + alto)
    return a_pantalla, (izq, abajo, der, arriba)


def clic_en(a_pantalla, x, y):
    px, py = a_pantalla(x, y)
    subprocess.run(["xdotool", "mousemove", str(px), str(py), "click", "1"], check=True)
    time.sleep(0.5)


def boton(ventana, nombre):
    return next((b for b in busca(ventana, nombre=nombre, todos=True) if rol(b) in ("push button", "toggle button", "check box")),
                None)


def pulsa_boton_de(ventana, nombre, momento):
    b = boton(ventana, nombre)
    if comprueba(b is not None, f"{momento}: hay un botón \"{nombre}\""):
        accion(b)
        time.sleep(0.3)
    return b


def filas_rejilla(tabla):
    t = tabla.queryTable()
    return [(celda(tabla, f, 0).name, celda(tabla, f, 1).name) for f in range(t.nRows)]


def escenario_plano(carpeta_datos, ruta):
    paso("Editor gráfico: dos vértices y un ramal con el ratón, vistos en la rejilla, aceptados y guardados")
    enfoca_principal()
    accion(busca(barra(), "menu item", "Esquema gráfico de la red"))
    editor = espera(lambda: ventana_hija(TITULO_PALETA), 5)
    rejilla = ventana_hija("Ramales y subcuencas")
    if not comprueba(editor is not None and rejilla is not None,
                     "\"Esquema gráfico de la red\" abre el editor y la rejilla"):
        return
    todos_con_nombre(editor, "editor gráfico")
    compara_menus(MENUS_ABIERTO, datos(False, True, False, False, True), "con el editor abierto")
    for consejo in ("Altas / Bajas  de vértices", "Altas / Bajas  de ramales", "Cambiar el número de un vértice",
                    "Datos de ramales", "Refrescar", "Zoom -", "Zoom +", "Encuadre total"):
        comprueba(boton(editor, consejo) is not None, f"el editor tiene el botón \"{consejo}\"")
    tabla = busca(rejilla, "table", TITULO_REJILLA)
    plano = busca(editor, nombre="Plano de la red")
    if not comprueba(plano is not None and tabla is not None, "el plano y la rejilla se encuentran"):
        return
    calibrado = calibra(editor, plano)
    if not calibrado:
        return
    a_pantalla, (izq, abajo, der, arriba) = calibrado
    captura("editor-abierto")
    # Los vértices 1, 2 y 3 están en (100, 50), (200, 50) y (300, 50): el 4 sale encima del 3 (y
    # se ajusta a su x) y el 5 a su derecha (y se ajusta a la y del 4), dentro de lo que se ve.
    y4 = 50 + 0.5 * (arriba - 50)
    x5 = 300 + 0.6 * (der - 300)
    pulsa_boton_de(editor, "Altas / Bajas  de vértices", "vértices")
    clic_en(a_pantalla, 300.4, y4)
    clic_en(a_pantalla, x5, y4 + 0.4)
    pulsa_boton_de(editor, "Altas / Bajas  de ramales", "ramales")
    clic_en(a_pantalla, 300, y4)
    mueve_raton(*a_pantalla((300 + x5) / 2, (50 + y4) / 2))
    captura("editor-banda")
    clic_en(a_pantalla, x5, y4)
    filas = filas_rejilla(tabla)
    igual(filas[:-1], [("1", "2"), ("2", "3"), ("3", "4"), ("4", "5")], "la rejilla muestra el ramal dibujado")
    comprueba(boton(editor, "Deshacer alta del ramal (4-5)") is not None, "el editor nombra lo que se deshace",
              repr([b.name for b in busca(editor, "push button", todos=True)]))
    captura("editor-ramal")
    # Ctrl+Z con el foco en el plano lo quita también de la rejilla; Ctrl+Y lo devuelve.
    clic_en(a_pantalla, 150, (abajo + 50) / 2)
    tres = [("1", "2"), ("2", "3"), ("3", "4")]
    tecla("ctrl+z")
    espera(lambda: filas_rejilla(tabla)[:-1] == tres, 3)
    igual(filas_rejilla(tabla)[:-1], tres, "Ctrl+Z en el plano quita el ramal de la rejilla")
    tecla("ctrl+y")
    espera(lambda: filas_rejilla(tabla)[:-1] == tres + [("4", "5")], 3)
    igual(filas_rejilla(tabla)[:-1], tres + [("4", "5")], "Ctrl+Y lo devuelve")
    # Herramienta "Datos de ramales": el cuadro del ramal pulsado; "Cancelar" no cambia nada.
    pulsa_boton_de(editor, "Datos de ramales", "datos de ramales")
    clic_en(a_pantalla, 250, 50)
    c = cuadro(5)
    if comprueba(c is not None and c.name == "Datos asociados al ramal",
                 "la herramienta de datos abre \"Datos asociados al ramal\"", c.name if c else "ningún cuadro"):
        igual(texto_de(busca(c, "text", "nº del vértice inicial")), "2", "el cuadro muestra el vértice inicial")
        igual(texto_de(busca(c, "text", "Longitud (m)")), "121", "el cuadro muestra la longitud (la cambiada en la rejilla)")
        igual(texto_de(busca(c, "text", "Pendiente  (0 para dimensionar) (%)")), tecleado(" 0.500"),
              "el cuadro muestra la pendiente con tres decimales")
        todos_con_nombre(c, "cuadro de un ramal")
        captura("cuadro-datos-ramal")
        accion(busca(c, "push button", "Cancelar"), "Press")
        espera(lambda: not ventanas_sueltas(), 5)
    # Los dos vértices de un ramal que ya existe: el cuadro pide confirmar su baja; "Cancelar" la deja.
    pulsa_boton_de(editor, "Altas / Bajas  de ramales", "ramales otra vez")
    clic_en(a_pantalla, x5, y4)
    clic_en(a_pantalla, 300, y4)
    c = cuadro(5)
    if comprueba(c is not None and c.name == "Confirmación de eliminación de un ramal",
                 "pulsar los vértices de un ramal pide confirmar su baja", c.name if c else "ningún cuadro"):
        captura("cuadro-confirmar-baja")
        accion(busca(c, "push button", "Cancelar"), "Press")
        espera(lambda: not ventanas_sueltas(), 5)
    igual(filas_rejilla(tabla)[:-1], tres + [("4", "5")], "cancelar la baja deja el ramal")
    # Los datos del ramal dibujado, y los que le faltan al (3-4) para poder calcular.
    escribe_celdas(tabla, 3, ["4", "5", "80", "C", "0", "0", "0.013", "1", "0.7", "0.9", "6", "0.001", "0"])
    tecla("Escape")
    escribe_celdas(tabla, 2, ["3", "4", "75.5", "C", "0", "0", "0.013", "0.8", "0.7", "0.9", "6", "0.001", "0"])
    tecla("Escape")
    accion(busca(rejilla, "push button", "Aceptar Valores"), "Press")
    comprueba(espera(lambda: ventana_hija("Ramales y subcuencas") is None and ventana_hija(TITULO_PALETA) is None, 5)
              is not None, "\"Aceptar Valores\" cierra la rejilla y el editor")
    enfoca_principal()
    tecla("alt+a", "g")
    espera(lambda: not ventanas_sueltas(), 5)
    red, vertices = lee_proyecto(ruta)
    igual([(a, b) for a, b, _ in red], [(1, 2), (2, 3), (3, 4), (4, 5)], "ramales guardados, con el dibujado")
    if len(red) == 4:
        igual([red[3][2][c] for c in CAMPOS_RAMAL], [80.0, "C", 0.0, 0.0, 0.013, 1.0, 0.7, 0.9, 6.0, 0.001, 0.0],
              "los datos del ramal dibujado, escritos en la rejilla")
    igual([v[0] for v in vertices], [1, 2, 3, 4, 5], "vértices guardados, numerados desde el contador")
    if len(vertices) == 5:
        igual(vertices[3][1], 300.0, "el vértice 4 se ajustó a la x del 3")
        igual(vertices[4][2], vertices[3][2], "el vértice 5 se ajustó a la y del 4")
        tolerancia = (der - izq) / 100
        comprueba(abs(vertices[3][2] - y4) < tolerancia and abs(vertices[4][1] - x5) < tolerancia,
                  "los vértices nuevos están donde se pulsó", repr(vertices[3:]))

    paso("Cálculo y Gráficos: la red calculada en rojo y azul, y la consulta de un ramal")
    enfoca_principal()
    accion(busca(barra(), "menu item", "Cálculo"))
    responde("CALCULO:", "¿ Efectuar el cálculo ?", ["Sí", "No"], "Sí", "calculo de la red dibujada")
    espera(lambda: ventanas_sueltas() or ventana_hija("INFORME DE RESULTADOS"), 20)
    while ventanas_sueltas():
        c = ventanas_sueltas()[0]
        print(f"  cuadro tras el cálculo: {lee_cuadro(c)!r}")
        accion(busca(c, "push button", lee_cuadro(c)[2][0]), "Press")
        time.sleep(0.5)
    if not comprueba(espera(lambda: ventana_hija("INFORME DE RESULTADOS"), 10) is not None,
                     "el cálculo acaba con el informe"):
        memoria = ventana_hija("Mensajes")
        visor = busca(memoria, "text", "Mensajes") if memoria else None
        print("  registro del cálculo:", repr(texto_de(visor))[-1500:] if visor else "sin ventana Mensajes")
        captura("calculo-fallido")
        return
    enfoca_principal()
    accion(busca(barra(), "menu item", "Gráficos"))
    grafico = espera(lambda: ventana_hija("Gráfico resultados"), 5)
    if not comprueba(grafico is not None, "\"Gráficos\" abre el gráfico de resultados"):
        return
    comprueba(not ventanas_sueltas(), "ninguna observación al abrir el gráfico de un cálculo al día")
    todos_con_nombre(grafico, "gráfico de resultados")
    compara_menus(MENUS_ABIERTO, resultados((True, False), (True, True), (True, False), (True, True), True, True),
                  "con el gráfico abierto")
    captura("grafico")
    plano = busca(grafico, nombre="Plano de la red calculada")
    pulsa_boton_de(grafico, "Comprobar resultados", "comprobar")
    calibrado = calibra(grafico, plano) if plano and len(vertices) == 5 else None
    if calibrado:
        clic_en(calibrado[0], (vertices[3][1] + vertices[4][1]) / 2, vertices[3][2])
        c = cuadro()
        if comprueba(c is not None, "un clic en el ramal (4-5) muestra su consulta"):
            t, x, b = lee_cuadro(c)
            igual(t, "RESULTADOS DEL RAMAL:        (4-5)", "título de la consulta")
            comprueba(x.startswith("Ramal 4- 5: ") and "V sec.llena (m/s)= " in x and "% Llenado para Qmax p+n = " in x,
                      "texto de la consulta", repr(x))
            igual(b, ["Aceptar"], "la consulta sólo tiene Aceptar")
            captura("consulta-ramal")
            accion(busca(c, "push button", "Aceptar"), "Press")
            espera(lambda: not ventanas_sueltas(), 5)
    enfoca_principal()
    accion(busca(barra(), "menu item", "Gráficos"))
    comprueba(espera(lambda: ventana_hija("Gráfico resultados") is None, 5) is not None,
              "la entrada \"Gráficos\" marcada cierra el gráfico")


# --- Hidrogramas y perfil longitudinal ------------------------------------------------------------

def texto_etiqueta(ventana, empieza):
    """Texto de la etiqueta visible de la ventana cuyo texto empieza así."""
    for x in busca(ventana, "label", todos=True):
        t = texto_de(x) or x.name or ""
        if t.startswith(empieza) and "showing" in estados(x):
            return t
    return None


def marca_de(menu, entrada):
    _, entradas = lee_menus()
    e = entradas.get((menu, entrada))
    return e[2] if e else None


def lista(ventana, empieza):
    """La lista desplegable de la ventana que muestra un elemento que empieza así (en Linux su nombre
    accesible es el elemento elegido; la etiqueta va por la relación "labelled by")."""
    for x in busca(ventana, "combo box", todos=True):
        if (x.name or "").startswith(empieza) and "showing" in estados(x):
            return x
    return None


def etiquetada_por(x):
    try:
        for r in x.getRelationSet():
            if r.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                return [r.getTarget(i).name for i in range(r.getNTargets())]
    except Exception:
        pass
    return []


def barre_grafico(ventana, grafico, valores):
    """Pasa el ratón de arriba abajo por el gráfico, donde están las curvas, hasta que la etiqueta de
    los valores dice los de una curva."""
    x, y, ancho, alto = grafico.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    for fx in (0.2, 0.25, 0.3):
        for yy in range(y + alto // 10, y + alto * 9 // 10, 1):
            subprocess.run(["xdotool", "mousemove", str(x + int(ancho * fx)), str(yy)], check=True)
            t = valores.name or ""
            if ": t = " in t:
                return t
    return None


def escenario_vistas(carpeta_datos):
    """Tras un cálculo, los hidrogramas de un ramal con la explicación de su tamaño y su pendiente, y el
    perfil longitudinal; se exportan y se cierran con sus botones."""
    paso("Resultados > Hidrogramas, tras el cálculo")
    enfoca_principal()
    accion(busca(barra(), "menu item", "Hidrogramas"))
    v = espera(lambda: ventana_hija("Hidrogramas"), 10)
    if not comprueba(v is not None, "se abre la ventana Hidrogramas"):
        return
    todos_con_nombre(v, "Hidrogramas")
    igual(marca_de("Resultados", "Hidrogramas"), True, "la entrada Hidrogramas queda marcada")
    ramales = lista(v, "(1-2)")
    comprueba(ramales is not None and "Ramal:" in etiquetada_por(ramales),
              "Hidrogramas tiene la lista \"Ramal:\" en el ramal (1-2)",
              repr([(c.name, etiquetada_por(c)) for c in busca(v, "combo box", todos=True)]))
    explicacion = busca(v, "text", "Por qué este tamaño y esta pendiente")
    t = texto_de(explicacion) if explicacion else None
    comprueba(t is not None and t.startswith("Ramal (1-2)") and "Tamaños probados:" in t and "Fija el tamaño:" in t
              and "Fija la pendiente:" in t, "la explicación del ramal (1-2) con sus tamaños probados", repr(t)[:300])
    estado = texto_etiqueta(v, "La peor lluvia")
    comprueba(estado is not None and "se lee del fichero de hidrogramas" in estado and "coinciden con el fichero" in estado,
              "el peor hidrograma se lee del fichero y los rehechos coinciden con él", repr(estado))
    grafico = busca(v, None, "Gráfico de los hidrogramas")
    valores = busca(v, "label", "Pase el ratón por una curva para ver sus valores.")
    if comprueba(grafico is not None and valores is not None, "el gráfico y la etiqueta de los valores"):
        leido = barre_grafico(v, grafico, valores)
        comprueba(leido is not None and " min, Q = " in leido, "al pasar el ratón por una curva se ven sus valores",
                  repr(leido))
    captura("hidrogramas-ramal-1")
    # El segundo ramal, con el teclado.
    if ramales:
        pulsa_en(ramales)
        tecla("Down", "Return")
        espera(lambda: (texto_de(explicacion) or "").startswith("Ramal (2-3)"), 5)
        igual((texto_de(explicacion) or "")[:11], "Ramal (2-3)", "la flecha abajo muestra el ramal (2-3)")
        captura("hidrogramas-ramal-2")
    ruta_csv = os.path.join(carpeta_datos, "Hidrogramas.csv")
    accion(busca(v, "push button", "Exportar CSV"), "Press")
    dialogo_fichero("Exportar los hidrogramas", ruta_csv, "exportar hidrogramas")
    if comprueba(os.path.exists(ruta_csv), "se escribe Hidrogramas.csv"):
        cabeza = open(ruta_csv, "rb").read(80)
        comprueba(cabeza.startswith(b"Ramal;(2-3)\r\nDuraci\xf3n (min);Peor;Tiempo (min);Caudal (m3/s)\r\n"),
                  "el CSV empieza con el ramal y sus columnas", repr(cabeza))
    accion(busca(v, "push button", "Cerrar"), "Press")
    comprueba(espera(lambda: ventana_hija("Hidrogramas") is None, 5) is not None, "Cerrar cierra Hidrogramas")
    igual(marca_de("Resultados", "Hidrogramas"), False, "la entrada Hidrogramas queda sin marcar")

    paso("Resultados > Perfil longitudinal")
    enfoca_principal()
    accion(busca(barra(), "menu item", "Perfil longitudinal"))
    v = espera(lambda: ventana_hija("Perfil longitudinal"), 10)
    if not comprueba(v is not None, "se abre la ventana Perfil longitudinal"):
        return
    todos_con_nombre(v, "Perfil longitudinal")
    vertices = lista(v, "1 (cabecera)")
    comprueba(vertices is not None and "Vértice de partida:" in etiquetada_por(vertices),
              "el perfil parte de la cabecera 1, en la lista \"Vértice de partida:\"",
              repr([(c.name, etiquetada_por(c)) for c in busca(v, "combo box", todos=True)]))
    estado = texto_etiqueta(v, "2 ramales")
    comprueba(estado is not None, "el perfil va del vértice 1 al desagüe por dos ramales", repr(estado))
    cota = busca(v, "text", "Cota del desagüe (m)")
    if comprueba(cota is not None, "el perfil tiene la caja \"Cota del desagüe (m)\""):
        pulsa_en(cota)
        escribe("100")
        tecla("Tab")
    dibujo = busca(v, None, "Dibujo del perfil longitudinal")
    if comprueba(dibujo is not None, "el dibujo del perfil tiene nombre accesible"):
        pulsa_en(dibujo)
        tecla("plus", "plus", "Right")
        captura("perfil-ampliado")
        tecla("Home")
    captura("perfil")
    ruta_pdf = os.path.join(carpeta_datos, "Perfil.pdf")
    accion(busca(v, "push button", "Exportar PDF"), "Press")
    dialogo_fichero("Exportar el perfil longitudinal", ruta_pdf, "exportar perfil")
    if comprueba(os.path.exists(ruta_pdf), "se escribe Perfil.pdf"):
        comprueba(open(ruta_pdf, "rb").read(5) == b"%PDF-", "Perfil.pdf es un PDF")
        if shutil.which("pdftotext"):
            texto = subprocess.run(["pdftotext", "-layout", ruta_pdf, "-"], capture_output=True, text=True).stdout
            comprueba("Perfil longitudinal desde el vértice 1 hasta el desagüe (vértice 3)" in texto
                      and f"con la solera del desagüe a {num('100,000')} m" in texto and "Proyecto:" in texto
                      and "Fecha:" in texto, "el PDF se lee: título, cota del desagüe y cajetín", repr(texto[:300]))
    accion(busca(v, "push button", "Cerrar"), "Press")
    comprueba(espera(lambda: ventana_hija("Perfil longitudinal") is None, 5) is not None,
              "Cerrar cierra el perfil")


# --- Escenario ------------------------------------------------------------------------------------

def escenario(carpeta_programa, carpeta_datos):
    paso("Arranque")
    comprueba(espera(lambda: principal() is not None, 20) is not None, "la ventana principal aparece")
    espera(lambda: not ventanas_sueltas(), 10)  # la presentación se cierra sola
    time.sleep(0.5)
    enfoca_principal()
    titulo("ZUV", "al arrancar")
    x, y, ancho, alto = principal().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pw, ph = (int(v) for v in ARGS.pantalla.split("x"))
    comprueba(ancho >= pw * 0.95 and alto >= ph * 0.85, "la ventana principal ocupa la pantalla",
              f"{ancho}x{alto} en {x},{y}")
    captura("arranque")
    compara_menus(MENUS_SIN_PROYECTO, archivo(True, False), "al arrancar")

    todos_con_nombre(principal(), "al arrancar")

    paso("Archivo > Configurar Impresora")
    accion(busca(barra(), "menu item", "Configurar Impresora"))
    c = cuadro()
    if comprueba(c is not None, "aparece el diálogo de la impresora"):
        igual(c.name, "Configurar Impresora", "título del diálogo de la impresora")
        botones = lee_cuadro(c)[2]
        comprueba("Aceptar" in botones and "Cancelar" in botones and "Imprimir" not in botones,
                  "el diálogo de la impresora acepta o cancela, no imprime", repr(botones))
        todos_con_nombre(c, "diálogo de la impresora")
        captura("impresora")
        tecla("Escape")
        comprueba(espera(lambda: not ventanas_sueltas(), 5) is not None, "Escape cierra el diálogo de la impresora")

    paso("Ayuda > Ayuda")
    enfoca_principal()
    accion(busca(barra(), "menu item", "Ayuda"), "ShowMenu")
    time.sleep(0.5)
    entrada = [e for e in busca(barra(), "menu item", "Ayuda", todos=True) if rol(e.parent) == "popup menu"]
    accion(entrada[0], "Press")
    ayuda = espera(lambda: next((v for v in hijos(aplicacion()) if v.name == "Ayuda de ZUV"
                                 and "showing" in estados(v)), None), 5)
    if comprueba(ayuda is not None, "se abre la ventana de ayuda"):
        comprueba("Ayuda de ZUV" in titulos_x(), "título de la ayuda en X", repr(titulos_x()))
        todos_con_nombre(ayuda, "ventana de ayuda")
        captura("ayuda")
        boton = busca(ayuda, "push button", "Cerrar")
        if comprueba(boton is not None, "la ayuda tiene el botón Cerrar"):
            accion(boton, "Press")
        comprueba(espera(lambda: "showing" not in estados(ayuda), 5) is not None, "Cerrar cierra la ayuda")

    paso("Utilidades > Dimensionamiento de un Colector")
    enfoca_principal()
    accion(busca(barra(), "menu item", "Dimensionamiento de un Colector"))
    colector = espera(lambda: ventana_hija("Dimensionamiento de un colector"), 5)
    if comprueba(colector is not None, "se abre el dimensionamiento de un colector"):
        todos_con_nombre(colector, "dimensionamiento de un colector")
        captura("colector")
        cerrar = busca(colector, "push button", "Cerrar") or busca(colector, "push button", "Salir")
        if comprueba(cerrar is not None, "el colector tiene un botón para cerrarlo"):
            accion(cerrar, "Press")
            comprueba(espera(lambda: ventana_hija("Dimensionamiento de un colector") is None, 5) is not None,
                      "el botón cierra el colector")

    escenario_catalogo(carpeta_programa, carpeta_datos)

    paso("Variables de estado (doble clic en el fondo)")
    area = busca(principal(), "layered pane", "Área de trabajo", hondo=3)
    x, y = area.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + 300), str(y + 300), "click", "--repeat", "2",
                    "--delay", "80", "1"], check=True)
    dir_app = carpeta_programa.rstrip("/")
    responde("Variables de estado",
             f"Directorio aplicación:\n{dir_app}\n\nwSave : si\n\nwKalOK:no\nhKalTot:no\nhKal  :no\n\n"
             "camGen:no\ncamRed:no\ncamCri:no\ncamDfto:no\n\ncamDatProy:no\n\nReducida: 0\n",
             ["Aceptar"], "Aceptar", "variables de estado")

    paso("Ayuda > Acerca de...")
    enfoca_principal()
    tecla("alt+y", "Return")
    c = cuadro()
    if comprueba(c is not None, "aparece Acerca de"):
        igual(c.name, "Acerca de ZUV", "título de Acerca de")
        etiquetas = [x.name for x in busca(c, "label", todos=True)]
        comprueba(any(n.startswith("ZUV v.: 1.0. 016  (junio 1999)") for n in etiquetas),
                  "línea del título de Acerca de", repr(etiquetas))
        captura("acerca-de")
        tecla("Escape")
        comprueba(espera(lambda: not ventanas_sueltas(), 5) is not None, "Escape cierra Acerca de")

    paso("Archivo > Nuevo (Alt+A, N)")
    enfoca_principal()
    tecla("alt+a", "n")
    titulo("ZUV - Nuevo Proyecto", "tras Nuevo")
    comprueba(not ventanas_sueltas(), "Nuevo desde Tipo.zuv no muestra ningún cuadro")
    captura("nuevo")
    compara_menus(MENUS_NUEVO, {**archivo(False, True), **datos(True, True, True, False, True)}, "tras Nuevo")

    ventanas_de_datos(carpeta_datos)

    paso("Archivo > Guardar como, con una extensión que no vale")
    tecla("alt+a", "o")
    dialogo_fichero("Guardar Proyecto como...", os.path.join(carpeta_datos, "Red1.txt"), "guardar como txt")
    responde("ZUV", "La extensión ha de ser ZUV", ["Aceptar"], "Aceptar", "extension")
    comprueba(not os.path.exists(os.path.join(carpeta_datos, "Red1.txt")), "no se escribe Red1.txt")

    paso("Archivo > Guardar como Red1.ZUV")
    ruta1 = os.path.join(carpeta_datos, "Red1.ZUV")
    enfoca_principal()
    tecla("alt+a", "o")
    dialogo_fichero("Guardar Proyecto como...", ruta1, "guardar como")
    titulo("ZUV - " + ruta1, "tras Guardar como")
    comprueba(os.path.exists(ruta1), "se escribe Red1.ZUV")
    for ext in ("MEN", "TXT", "HID"):
        comprueba(os.path.exists(os.path.join(carpeta_datos, "Red1." + ext)), f"se escribe Red1.{ext}")

    paso("Cálculo del proyecto sin ramales (error 3)")
    enfoca_principal()
    calculo = busca(barra(), "menu item", "Cálculo")
    accion(calculo)
    responde("CALCULO:", "¿ Efectuar el cálculo ?", ["Sí", "No"], "Sí", "calculo")
    # Un posible aviso de secciones o de interrupción no toca aquí.
    comprueba(espera(lambda: ventana_hija("Mensajes"), 10) is not None, "se abre la ventana Mensajes")
    comprueba(not ventanas_sueltas(), "ningún cuadro tras el cálculo sin ramales",
              repr([lee_cuadro(c) for c in ventanas_sueltas()]))
    memoria = ventana_hija("Mensajes")
    if memoria:
        visor = busca(memoria, "text", "Mensajes")
        t = texto_de(visor) if visor else None
        comprueba(t is not None and "PROCESO INTERRUMPIDO" in t and "ERROR: nº" in t,
                  "el registro dice PROCESO INTERRUMPIDO y el número de error", repr(t)[:300])
        for boton in ("Imprimir", "Cerrar"):
            comprueba(busca(memoria, "push button", boton) is not None, f"Mensajes tiene el botón {boton}")
    captura("calculo-sin-ramales")
    todos_con_nombre(principal(), "con Mensajes abierta")
    compara_menus(MENUS_ABIERTO, resultados((True, True), (False, False), (False, False), (False, False),
                                            True, False), "tras el cálculo sin ramales")
    if memoria:
        accion(busca(memoria, "push button", "Cerrar"), "Press")
        comprueba(espera(lambda: ventana_hija("Mensajes") is None, 5) is not None or
                  ventana_hija("Mensajes") is None, "Cerrar cierra Mensajes")
        compara_menus(MENUS_ABIERTO, resultados((True, False), (False, False), (False, False),
                                                (False, False), True, False), "tras cerrar Mensajes")

    paso("Archivo > Cerrar (el cálculo dejó wSave falso: pregunta)")
    enfoca_principal()
    accion(busca(barra(), "menu item", "Cerrar"))
    responde("CERRAR:", "¿Guardar todas las modificaciones?", ["Sí", "No", "Cancelar"], "Cancelar",
             "cerrar cancelar")
    igual(caption(), "ZUV - " + ruta1, "Cancelar deja el proyecto abierto")
    accion(busca(barra(), "menu item", "Cerrar"))
    responde("CERRAR:", "¿Guardar todas las modificaciones?", ["Sí", "No", "Cancelar"], "No", "cerrar")
    titulo("ZUV", "tras Cerrar")
    for t in ("TMP.MEN", "TMP.TXT", "TMP.HID"):
        comprueba(not os.path.exists(os.path.join(carpeta_programa, t)), f"Cerrar borra {t}")
    captura("cerrar")
    compara_menus(MENUS_SIN_PROYECTO, archivo(True, False), "tras Cerrar")

    paso("Archivo > Abrir Red2.ZUV (una red de dos ramales)")
    ruta2 = os.path.join(carpeta_datos, "Red2.ZUV")
    escribe_red(os.path.join(carpeta_programa, "Proyectos", "Tipo.zuv"), ruta2)
    for ext in ("MEN", "TXT", "HID"):
        open(os.path.join(carpeta_datos, "Red2." + ext), "wb").close()
    enfoca_principal()
    tecla("alt+a", "a")
    dialogo_fichero("Abrir Proyecto", ruta2, "abrir")
    todos_con_nombre(principal(), "tras Abrir")
    titulo("ZUV - " + ruta2, "tras Abrir")
    comprueba(not ventanas_sueltas(), "Abrir no muestra ningún cuadro",
              repr([lee_cuadro(c) for c in ventanas_sueltas()]))
    captura("abrir")
    compara_menus(MENUS_ABIERTO, {**archivo(False, True), **datos(True, True, False, False, True),
                                  **resultados((False, False), (False, False), (False, False), (False, False),
                                               True, False)}, "tras Abrir")

    paso("Cálculo de la red de dos ramales, con el teclado")
    enfoca_principal()
    # "Cálculo" no tiene tecla propia: F10 (o Alt) lleva a la barra y las flechas a la orden.
    tecla("alt")
    for _ in range(2):
        tecla("Right")
    tecla("Return")
    c = cuadro()
    if comprueba(c is not None and c.name == "CALCULO:", "Alt, dos veces derecha e Intro piden el cálculo",
                 c.name if c else "ningún cuadro"):
        tecla("Return")  # Sí es el botón por omisión
    espera(lambda: ventanas_sueltas() or ventana_hija("INFORME DE RESULTADOS"), 20)
    while ventanas_sueltas():
        c = ventanas_sueltas()[0]
        t, x, b = lee_cuadro(c)
        print(f"  cuadro tras el cálculo: {t!r} {x!r} {b!r}")
        captura("cuadro-tras-calculo")
        if t == "OBSERVACION SOBRE LOS RESULTADOS DISPONIBLES:":
            comprueba(False, "no hay observación tras un cálculo completo", x)
        accion(busca(c, "push button", b[0]), "Press")
        time.sleep(0.5)
    informe = espera(lambda: ventana_hija("INFORME DE RESULTADOS"), 10)
    comprueba(informe is not None, "se abre el INFORME DE RESULTADOS")
    if informe:
        visor = busca(informe, "text", "INFORME DE RESULTADOS")
        t = texto_de(visor) if visor else None
        comprueba(bool(t), "el informe tiene texto", repr(t)[:200])
    captura("calculo-red")
    todos_con_nombre(principal(), "con el informe abierto")
    compara_menus(MENUS_ABIERTO, resultados((True, False), (True, True), (True, False), (True, False),
                                            True, True), "tras el cálculo de la red")
    escenario_vistas(carpeta_datos)

    escenario_tabla()

    paso("Resultados > Exportar resultados")
    enfoca_principal()
    accion(busca(barra(), "menu item", "Exportar resultados"))
    ruta_asc = os.path.join(carpeta_datos, "Red2.asc")
    dialogo_fichero("Exporta resultados a fichero de texto", ruta_asc, "exportar")
    responde("OBSERVACION:",
             "Los datos han quedado guardados en formato ASCII con campos de ancho fijo (de 10 caracteres) "
             f"en el fichero: {ruta_asc}", ["Aceptar"], "Aceptar", "exportar")
    if comprueba(os.path.exists(ruta_asc), "se escribe Red2.asc"):
        lineas = open(ruta_asc, "rb").read().split(b"\r\n")
        igual([len(l) for l in lineas], [250, 250, 250, 0], "Red2.asc: cabecera y dos ramales de 250")
    accion(busca(barra(), "menu item", "Exportar resultados"))
    dialogo_fichero("Exporta resultados a fichero de texto", ruta_asc, "exportar otra vez")
    responde("ZUV", f"El fichero\n{ruta_asc}\n ya existe.\n¿Desea sobreescribirlo?", ["Sí", "No", "Cancelar"],
             "No", "sobreescribir")

    paso("Archivo > Guardar (Alt+A, G)")
    enfoca_principal()
    tecla("alt+a", "g")
    espera(lambda: not ventanas_sueltas(), 5)
    comprueba(os.path.getsize(os.path.join(carpeta_datos, "Red2.TXT")) > 0, "Guardar copia el informe a Red2.TXT")
    compara_menus(MENUS_ABIERTO, resultados((True, False), (True, False), (True, False), (True, False),
                                            True, True), "tras Guardar")

    paso("Cálculo otra vez, y cerrar la ventana con el gestor (Alt+F4)")
    enfoca_principal()
    accion(busca(barra(), "menu item", "Cálculo"))
    responde("CALCULO:", "¿ Efectuar el cálculo ?", ["Sí", "No"], "Sí", "calculo otra vez")
    espera(lambda: ventana_hija("INFORME DE RESULTADOS"), 10)
    while ventanas_sueltas():
        c = ventanas_sueltas()[0]
        accion(busca(c, "push button", lee_cuadro(c)[2][0]), "Press")
        time.sleep(0.5)
    if not ARGS.sin_gestor and shutil.which("openbox"):
        enfoca_principal()
        tecla("alt+F4")
        c = cuadro(5)
        if comprueba(c is not None, "Alt+F4 pregunta antes de salir"):
            t, x, b = lee_cuadro(c)
            igual((t, x, b), ("SALIR:", "¿Guardar todas las modificaciones antes de salir?", ["Sí", "No", "Cancelar"]),
                  "cuadro del cierre de la ventana")
            captura("cuadro-cierre-ventana")
            tecla("Escape")  # Escape es Cancelar
            espera(lambda: not ventanas_sueltas(), 5)
            time.sleep(0.5)
            comprueba(principal() is not None and caption() == "ZUV - " + ruta2,
                      "Escape (Cancelar) deja el programa abierto")

    escenario_rejilla(carpeta_datos, ruta2)
    escenario_plano(carpeta_datos, ruta2)

    paso("Archivo > Salir (Alt+A, S) y No con su tecla")
    enfoca_principal()
    tecla("alt+a", "s")
    c = cuadro(5)
    if comprueba(c is not None, "Salir tras un cálculo pregunta"):
        t, x, b = lee_cuadro(c)
        igual((t, x, b), ("SALIR:", "¿Guardar todas las modificaciones?", ["Sí", "No", "Cancelar"]),
              "cuadro de Salir")
        captura("cuadro-salir")
        tecla("n")  # "&No"
    comprueba(espera(lambda: aplicacion() is None, 10) is not None or aplicacion() is None,
              "el programa se cierra sin otra pregunta",
              repr([lee_cuadro(c) for c in ventanas_sueltas()]) if aplicacion() else "")
    for t in ("TMP.MEN", "TMP.TXT", "TMP.HID"):
        comprueba(not os.path.exists(os.path.join(carpeta_programa, t)), f"Salir borra {t}")


# --- Primera pantalla: lo que ve quien empieza ------------------------------------------------------

# Ventana, lo que ha de verse de ella (ancho y alto mínimos, píxeles) y el control que lo dice.
TAMANOS_PRIMERA = (
    ("DATOS GENERALES DEL PROYECTO", None),
    ("Criterios de Comprobación y Dimesionamiento", None),
    ("Ramales y subcuencas", "table"),
    ("Defición de la topología de la red", "Plano"),
)


def extension(a):
    return tuple(a.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))


def dentro(hijo, padre):
    x, y, w, h = hijo
    px, py, pw, ph = padre
    return x >= px - 1 and y >= py - 1 and x + w <= px + pw + 1 and y + h <= py + ph + 1


def comprueba_primera(momento):
    area = busca(principal(), "layered pane", "Área de trabajo", hondo=3)
    zona = extension(area)
    for nombre, control in TAMANOS_PRIMERA:
        if nombre.startswith("Criterios") and "Abrir" in momento:
            continue  # Abrir no abre los criterios
        v = ventana_hija(nombre)
        if not comprueba(v is not None, f"{momento}: se abre \"{nombre}\""):
            continue
        e = extension(v)
        print(f"    {nombre}: {e[2]}x{e[3]} en {e[0]},{e[1]}")
        comprueba(dentro(e, zona), f"{momento}: \"{nombre}\" cabe entera en el área de trabajo", f"{e} en {zona}")
        if control == "table":
            t = busca(v, "table")
            if comprueba(t is not None, f"{momento}: la rejilla está"):
                te = extension(t)
                comprueba(te[2] >= 400 and te[3] >= 150, f"{momento}: la rejilla se ve ({te[2]}x{te[3]})")
                cabeceras = [c for c in busca(t, todos=True, hondo=3) if "header" in rol(c) and c.name
                             and not c.name.isdigit() and c.name != "*" and not c.name.startswith("Ramal ")]
                fuera = [c.name for c in cabeceras if not dentro(extension(c), te)]
                comprueba(len(cabeceras) >= 13 and not fuera,
                          f"{momento}: las 13 columnas de la rejilla a la vista", repr(fuera))
        elif control == "Plano":
            plano = busca(v, None, "Plano de la red") or next(
                (h for h in busca(v, todos=True, hondo=6) if h.name and h.name.startswith("Plano")), None)
            if comprueba(plano is not None, f"{momento}: el plano está"):
                pe = extension(plano)
                comprueba(pe[2] * pe[3] >= zona[2] * zona[3] / 2,
                          f"{momento}: el plano ocupa al menos la mitad del área ({pe[2]}x{pe[3]} de {zona[2]}x{zona[3]})")


def escenario_primera(carpeta_programa, carpeta_datos):
    paso("Arranque")
    comprueba(espera(lambda: principal() is not None, 20) is not None, "la ventana principal aparece")
    espera(lambda: not ventanas_sueltas(), 10)
    time.sleep(0.5)
    enfoca_principal()
    paso("Archivo > Nuevo: la primera pantalla")
    tecla("alt+a", "n")
    titulo("ZUV - Nuevo Proyecto", "tras Nuevo")
    time.sleep(1)
    captura("primera-nuevo")
    comprueba_primera("tras Nuevo")
    paso("Archivo > Cerrar, y Abrir el ejemplo")
    enfoca_principal()
    accion(busca(barra(), "menu item", "Cerrar"))
    c = cuadro(5)
    if c is not None:
        accion(busca(c, "push button", "No"), "Press")
    espera(lambda: caption() == "ZUV", 5)
    enfoca_principal()
    tecla("alt+a", "a")
    dialogo_fichero("Abrir Proyecto", os.path.join(carpeta_programa, "Proyectos", "Ejemplo.zuv"), "abrir ejemplo")
    time.sleep(1.5)
    captura("primera-ejemplo")
    comprueba_primera("tras Abrir el ejemplo")
    paso("Archivo > Salir")
    enfoca_principal()
    tecla("alt+a", "s")
    c = cuadro(5)
    if c is not None:
        tecla("n")
    espera(lambda: aplicacion() is None, 10)


# --- zuv RUTA.ZUV, y un segundo zuv sobre el mismo proyecto ------------------------------------------

def aplicacion_de(pid):
    for a in hijos(pyatspi.Registry.getDesktop(0)):
        try:
            if a.name == "ZUV" and a.get_process_id() == pid:
                return a
        except Exception:
            pass
    return None


def campo_escritorio(clave):
    raiz = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for linea in open(os.path.join(raiz, "recursos", "zuv.desktop"), encoding="utf-8"):
        if linea.startswith(clave + "="):
            return linea.rstrip("\n").split("=", 1)[1]
    return None


def clase_x(pid):
    """WM_CLASS (instancia, clase) de la ventana principal del proceso."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "^ZUV"],
                         capture_output=True, text=True).stdout.split()
    for i in ids:
        salida = subprocess.run(["xprop", "-id", i, "WM_CLASS"], capture_output=True, text=True).stdout
        if "=" in salida:
            return tuple(x.strip().strip('"') for x in salida.split("=", 1)[1].split(","))
    return None


def escenario_argumento(carpeta_programa, carpeta_datos, entorno):
    paso("zuv Ejemplo.zuv: abre el proyecto dado al arrancar")
    for ext in ("zuv", "MEN", "TXT", "HID"):
        shutil.copy2(os.path.join(carpeta_programa, "Proyectos", "Ejemplo." + ext), carpeta_datos)
    ejemplo = os.path.join(carpeta_datos, "Ejemplo.zuv")
    programa = os.path.join(carpeta_programa, "zuv")
    primero = subprocess.Popen([programa, ejemplo], env=entorno,
                               stdout=open(os.path.join(ARGS.salida, "zuv-argumento.log"), "w"),
                               stderr=subprocess.STDOUT)
    PROCESOS.append(primero)
    PID_ZUV[0] = primero.pid
    comprueba(espera(lambda: principal() is not None, 20) is not None, "la ventana principal aparece")
    espera(lambda: not ventanas_sueltas(), 10)
    titulo("ZUV - " + ejemplo, "zuv Ejemplo.zuv")
    comprueba(espera(lambda: ventana_hija("DATOS GENERALES DEL PROYECTO"), 5) is not None,
              "zuv Ejemplo.zuv abre los datos generales, como Archivo > Abrir")
    # Con coordenadas en los vértices, los ramales se abren en el editor gráfico; sin ellas, en la rejilla.
    comprueba(espera(lambda: ventana_hija(TITULO_REJILLA) or ventana_hija("Defición de la topología de la red"),
                     5) is not None, "zuv Ejemplo.zuv abre la ventana de los ramales, como Archivo > Abrir")
    comprueba(not ventanas_sueltas(), "abrir el proyecto dado no muestra ningún cuadro",
              repr([lee_cuadro(c) for c in ventanas_sueltas()]))
    captura("argumento")
    clase = clase_x(primero.pid)
    esperada = campo_escritorio("StartupWMClass")
    comprueba(clase is not None and esperada in clase,
              "la clase de la ventana en X es la StartupWMClass de la entrada de escritorio",
              f"WM_CLASS {clase!r}, StartupWMClass {esperada!r}")

    paso("Un segundo zuv Ejemplo.zuv mientras el primero lo tiene abierto")
    segundo = subprocess.Popen([programa, ejemplo], env=entorno,
                               stdout=open(os.path.join(ARGS.salida, "zuv-segundo.log"), "w"),
                               stderr=subprocess.STDOUT)
    PROCESOS.append(segundo)

    def cuadro_del_segundo():
        app = aplicacion_de(segundo.pid)
        if not app:
            return None
        # La presentación también es una ventana suelta: el aviso es la que tiene botones.
        return next((v for v in hijos(app) if rol(v) not in ("frame", "") and "showing" in estados(v)
                     and busca(v, "push button", hondo=8)), None)

    c = espera(cuadro_del_segundo, 25)
    if comprueba(c is not None, "el segundo dice que el proyecto está abierto en otro"):
        t, x, b = lee_cuadro(c)
        igual((t, b), ("ZUV", ["Aceptar"]), "título y botones del aviso del segundo")
        comprueba(f"El proyecto {ejemplo} está abierto en otro ZUV (proceso {primero.pid})" in x,
                  "el aviso nombra el proyecto y el proceso que lo tiene", repr(x))
        captura("segundo-abierto-en-otro")
        accion(busca(c, "push button", "Aceptar"), "Press")
        espera(lambda: cuadro_del_segundo() is None, 5)
        app2 = aplicacion_de(segundo.pid)
        marco = next((v for v in hijos(app2) if rol(v) == "frame"), None) if app2 else None
        igual(marco.name if marco else None, "ZUV", "el segundo queda sin proyecto")
    segundo.terminate()
    try:
        segundo.wait(10)
    except subprocess.TimeoutExpired:
        segundo.kill()
    igual(caption(), "ZUV - " + ejemplo, "el primero sigue con su proyecto")

    paso("Salir del primero suelta el proyecto")
    enfoca_principal()
    tecla("alt+a", "s")
    c = espera(lambda: ventanas_sueltas() or None, 3)
    if c:
        print(f"  cuadro al salir: {lee_cuadro(c[0])!r}")
        tecla("n")
    try:
        igual(primero.wait(10), 0, "el primero termina con 0")
    except subprocess.TimeoutExpired:
        comprueba(False, "el primero termina tras Salir")
    cerrojos = [f for f in os.listdir(entorno["XDG_RUNTIME_DIR"]) if f.startswith("zuv-")]
    igual(cerrojos, [], "no queda ningún cerrojo en la carpeta de ejecución")


def configuracion_regional():
    """Variables de entorno del programa: con --separador coma, la configuración regional española, hecha
    con localedef en la carpeta de salida (sin tocar las del sistema)."""
    if ARGS.separador == "punto":
        SEP[0] = "."
        return {"LANG": "C.UTF-8", "LC_ALL": ""}
    carpeta = os.path.join(ARGS.salida, "locale")
    os.makedirs(carpeta, exist_ok=True)
    hecha = subprocess.run(["localedef", "-i", "es_ES", "-f", "UTF-8", os.path.join(carpeta, "es_ES.UTF-8")],
                           capture_output=True).returncode in (0, 1)
    if not hecha or not os.path.isdir(os.path.join(carpeta, "es_ES.UTF-8")):
        print("  (no se ha podido crear la configuración regional es_ES: se usa la de C, con punto decimal)")
        SEP[0] = "."
        return {"LANG": "C.UTF-8", "LC_ALL": ""}
    SEP[0] = ","
    return {"LOCPATH": carpeta, "LANG": "es_ES.UTF-8", "LC_ALL": ""}


def main():
    global ARGS, pyatspi
    p = argparse.ArgumentParser(description="Conduce zuv por su árbol de accesibilidad.")
    raiz = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    p.add_argument("--construccion", default=os.path.join(raiz, "build"))
    p.add_argument("--salida", default="/tmp/conduce-zuv")
    p.add_argument("--sin-gestor", action="store_true", help="sin gestor de ventanas")
    p.add_argument("--lento", action="store_true", help="pausas largas entre teclas")
    p.add_argument("--pantalla", default="1280x1024", help="tamaño de la pantalla de Xvfb, AxB")
    p.add_argument("--primera", action="store_true",
                   help="sólo la primera pantalla: Nuevo y Abrir el ejemplo, tamaños y capturas")
    p.add_argument("--separador", choices=("coma", "punto"), default="coma",
                   help="configuración regional del programa: española (coma decimal) o la de C (punto)")
    p.add_argument("--solo-argumento", action="store_true",
                   help="sólo zuv Ejemplo.zuv y un segundo zuv sobre el mismo proyecto")
    ARGS = p.parse_args()

    shutil.rmtree(ARGS.salida, ignore_errors=True)
    carpeta_programa = os.path.join(ARGS.salida, "programa") + "/"
    carpeta_datos = os.path.join(ARGS.salida, "datos")
    os.makedirs(os.path.join(ARGS.salida, "capturas"))
    os.makedirs(carpeta_datos)
    app = os.path.join(ARGS.construccion, "app")
    os.makedirs(carpeta_programa)
    shutil.copy2(os.path.join(app, "zuv"), carpeta_programa)
    shutil.copytree(os.path.join(app, "Proyectos"), os.path.join(carpeta_programa, "Proyectos"))
    for fichero in ("AyudaZUV.html", "00.bmp", "02.bmp", "04.bmp"):
        if os.path.exists(os.path.join(app, fichero)):
            shutil.copy2(os.path.join(app, fichero), carpeta_programa)

    prepara_entorno()
    try:
        import pyatspi as _p
        pyatspi = _p
        entorno = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        entorno.update(configuracion_regional())
        if not ARGS.solo_argumento:
            zuv = subprocess.Popen([os.path.join(carpeta_programa, "zuv")], env=entorno,
                                   stdout=open(os.path.join(ARGS.salida, "zuv.log"), "w"), stderr=subprocess.STDOUT)
            PROCESOS.append(zuv)
            PID_ZUV[0] = zuv.pid
        try:
            if not ARGS.solo_argumento:
                (escenario_primera if ARGS.primera else escenario)(carpeta_programa, carpeta_datos)
                comprueba(zuv.wait(10) == 0, "el programa termina con 0")
            if not ARGS.primera:
                escenario_argumento(carpeta_programa, carpeta_datos, entorno)
        except subprocess.TimeoutExpired:
            comprueba(False, "el programa termina tras Salir")
        except Exception as e:
            captura("error")
            comprueba(False, "el escenario llega al final", f"{type(e).__name__}: {e}")
            import traceback
            traceback.print_exc()
    finally:
        termina_entorno()
    print()
    if FALLOS:
        print(f"Fallos ({len(FALLOS)}):")
        for f in FALLOS:
            print("  " + f)
        return 1
    print("Todo como debe.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
