#include "app/orden_exportar.h"

#include <algorithm>

#include "app/principal.h"
#include "nucleo/base/texto.h"
#include "nucleo/informes/exporta.h"
#include "nucleo/proyecto/dialogos.h"
#include "nucleo/proyecto/ficheros.h"

namespace zuv {

std::string NombreProyecto(const std::string& caption) {
    const QString titulo = QString::fromStdString(caption);
    const std::string sinExtension = titulo.chopped(std::min<qsizetype>(4, titulo.size())).toStdString();
    const auto corte = sinExtension.find_last_of("/\\:");
    return corte == std::string::npos ? sinExtension : sinExtension.substr(corte + 1);
}

void ExportarResultados(Principal& w) {
    Proyecto& p = w.P();
    Dialogos& d = w.D();
    // 1. Cómo están los resultados respecto a los datos.
    w.menCambioEnDatos();
    // 2. Fichero de destino.
    ElegirFichero e;
    e.titulo = "Exporta resultados a fichero de texto";
    e.carpeta = p.DirProyectos;
    e.nombre = NombreProyecto(w.Caption());
    e.extension = "asc";
    e.filtro = {"Fichero texto (*.asc)", "*.asc"};
    e.preguntaSobrescribir = false;
    const auto ruta = d.FicheroGuardar(e);
    if (!ruta || ruta->empty()) return;
    // 3. Un fichero que ya existe sólo se sustituye si se contesta que sí.
    if (ExisteFichero(*ruta)) {
        const Respuesta r =
            d.Mensaje("ZUV", "El fichero\r" + *ruta + "\r ya existe.\r¿Desea sobreescribirlo?",
                      Botones::SiNoCancelar, Icono::Ninguno);
        if (r != Respuesta::Si) return;
    }
    // 4-5.
    std::string error;
    if (!EscribeExportacion(p, *ruta, error)) {
        d.Pitido();
        // La causa va en una línea aparte, detrás del texto de siempre.
        d.Avisa("ZUV",
                "Error durante la exportación.\rEfectuar el cálculo." + (error.empty() ? "" : "\r" + error));
        return;
    }
    d.Avisa("OBSERVACION:",
            "Los datos han quedado guardados en formato ASCII con campos de ancho fijo (de 10 "
            "caracteres) en el fichero: " +
                *ruta);
}

} // namespace zuv
