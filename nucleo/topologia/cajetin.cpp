/*
 * Lays out a printed sheet and draws its title block. ReparteHoja splits the area inside the
 * margins into the plan above and the block below; DibujaCajetin frames both and writes the texts
 * that CajetinDe gathered from the project and the caller.
 */
#include "nucleo/topologia/cajetin.h"

#include <algorithm>

#include "nucleo/base/texto.h"

namespace zuv {

Cajetin CajetinDe(const Proyecto& p, std::string plano, std::string rotulos, std::string fecha) {
    Cajetin c;
    c.plano = std::move(plano);
    c.rotulos = std::move(rotulos);
    c.titulo = Recorta(p.Titulo);
    c.localizacion = Recorta(p.Localizacion);
    c.autor = Recorta(p.Autor);
    c.fecha = std::move(fecha);
    return c;
}

namespace {
// Sets both the height of the block and the number of texts in the left column, so a new row needs
// its text in DibujaCajetin.
constexpr int FilasCajetin = 4;
constexpr double AltoFila = 1.6; // en líneas de texto
} // namespace

Hoja ReparteHoja(double ancho, double alto, double margen, double altoLinea) {
    Hoja h;
    const double dentro = std::max(0.0, ancho - 2 * margen);
    const double altoCajetin = FilasCajetin * AltoFila * altoLinea;
    // On a very short sheet the block starts at the margin instead of above it, and may then run
    // past the bottom.
    h.cajetin = {margen, std::max(margen, alto - margen - altoCajetin), dentro, altoCajetin};
    const double separacion = altoLinea / 2;
    // With a height of 1000, margin 20 and line height 10, the block is 64 high and starts at 916;
    // the plan gets 916 - 5 - 20 = 891.
    h.plano = {margen, margen, dentro, std::max(1.0, h.cajetin.y - separacion - margen)};
    return h;
}

void DibujaCajetin(Lienzo& l, const Hoja& h, const Cajetin& c) {
    l.Modo(ModoPluma::Copia);
    l.Grosor(1);
    auto recuadro = [&](const Marco& m) {
        l.Linea(m.x, m.y, m.x + m.ancho, m.y, Negro);
        l.Linea(m.x + m.ancho, m.y, m.x + m.ancho, m.y + m.alto, Negro);
        l.Linea(m.x + m.ancho, m.y + m.alto, m.x, m.y + m.alto, Negro);
        l.Linea(m.x, m.y + m.alto, m.x, m.y, Negro);
    };
    recuadro(h.plano);
    const Marco& m = h.cajetin;
    recuadro(m);
    const double fila = m.alto / FilasCajetin;
    // Los datos del proyecto a la izquierda; el nombre del plano y su rótulo a la derecha.
    const double corte = m.x + m.ancho * 0.68;
    l.Linea(corte, m.y, corte, m.y + m.alto, Negro);
    for (int i = 1; i < FilasCajetin; ++i)
        l.Linea(m.x, m.y + i * fila, corte, m.y + i * fila, Negro);
    l.Linea(corte, m.y + 2 * fila, m.x + m.ancho, m.y + 2 * fila, Negro);

    // The font has to be set before measuring, because AltoLinea is used to centre the text in its
    // row.
    l.FijaLetra(LetraCajetin);
    const double hueco = (fila - l.AltoLinea()) / 2;
    const double sangria = l.AltoLinea() / 2;
    const std::string filas[FilasCajetin] = {"Título: " + c.titulo, "Localización: " + c.localizacion,
                                             "Autor: " + c.autor, "Fecha: " + c.fecha};
    for (int i = 0; i < FilasCajetin; ++i)
        l.Texto(m.x + sangria, m.y + i * fila + hueco, filas[i], Negro);
    l.Texto(corte + sangria, m.y + 2 * fila + hueco, "Rótulos: " + c.rotulos, Negro);
    l.FijaLetra(LetraTituloCajetin);
    // The name is centred over the two upper rows, with the line height measured again for the
    // title font.
    l.Texto(corte + sangria, m.y + (2 * fila - l.AltoLinea()) / 2, c.plano, Negro);
    l.Grosor(2);
}

} // namespace zuv
