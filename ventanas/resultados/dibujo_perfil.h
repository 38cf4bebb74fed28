// Dibujo del perfil longitudinal con un QPainter: el mismo en la ventana (con su zona ampliada o
// desplazada), en la impresora y en el PDF. Arriba el título y la leyenda; en medio los tubos con
// su solera, su clave y las láminas de agua; debajo la banda de datos con los vértices, las
// distancias y las cotas; en papel, el cajetín con la identificación del proyecto. Sólo usa Qt Gui.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include "nucleo/resultados/perfil.h"

class QPaintDevice;
class QPainter;

namespace zuv {

struct Proyecto;

// Zona del perfil que se dibuja: distancias (m) y cotas (m).
struct VistaPerfil {
    double x0 = 0, x1 = 1, z0 = 0, z1 = 1;
};

// El perfil entero con un margen alrededor.
VistaPerfil VistaCompleta(const PerfilLongitudinal& perfil);

// La identificación del proyecto en el cajetín del papel.
struct CajetinPerfil {
    QString titulo, localizacion, autor, fecha;
};
// La del proyecto con la fecha de hoy.
CajetinPerfil CajetinPerfilDe(const Proyecto& p);

// Las zonas de la hoja dentro del área: cabecera, gráfico, banda de datos y cajetín (vacío si no
// se dibuja). escala: píxeles del dispositivo por píxel de pantalla a 96 ppp.
struct ZonasPerfil {
    QRectF cabecera, grafico, banda, cajetin;
};
ZonasPerfil ZonasDe(const QRectF& area, double altoLinea, double escala, bool conCajetin);
// Las mismas con la letra del dibujo en el dispositivo.
ZonasPerfil ZonasEn(const QPaintDevice* dispositivo, const QRectF& area, bool conCajetin);

// Punto del gráfico (píxeles) a distancia y cota, y al revés.
QPointF ADatos(const QRectF& grafico, const VistaPerfil& v, const QPointF& punto);
QPointF APuntos(const QRectF& grafico, const VistaPerfil& v, double distancia, double cota);

// Dibuja el perfil en el área. Con cajetin, añade la identificación del proyecto al pie.
void DibujaPerfil(QPainter& p, const QRectF& area, const PerfilLongitudinal& perfil, const VistaPerfil& vista,
                  const CajetinPerfil* cajetin);

} // namespace zuv
