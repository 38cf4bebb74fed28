// Ayudas de las pruebas del cálculo: un avisador que anota las líneas de la ventana y puede
// interrumpir, y redes hechas en el código.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "nucleo/base/texto.h"
#include "nucleo/calculo/ejecucion.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/informes/informe_red.h"
#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/ficheros.h"
#include "nucleo/proyecto/proyecto.h"
#include "nucleo/proyecto/resultados.h"
#include "tests/comun/carpeta_temporal.h"

namespace zuv::pruebas {

class AvisadorAnota : public Avisador {
  public:
    std::vector<std::string> lineas;
    // Interrumpe en cuanto la ventana recibe una línea que cumple esto.
    std::function<bool(const std::string&)> interrumpeEn;

    void Anade(const std::string& linea) override {
        lineas.push_back(linea);
        if (interrumpeEn && interrumpeEn(linea)) pedido_ = true;
    }
    bool Interrumpido() override { return pedido_; }

  private:
    bool pedido_ = false;
};

// Proyecto con los valores usuales y los ramales dados (desde, hasta); el resto de datos de cada
// ramal: sección "C", longitud 100 m, tamaño y pendiente libres, sin cuenca.
inline Proyecto RedDe(const std::vector<std::pair<int, int>>& ramales, const std::string& carpeta = "/tmp/") {
    Proyecto p;
    NuevoProyectoUsual(p);
    FijaDirAplicacion(p, carpeta);
    p.DimensionaRamales(static_cast<std::int16_t>(ramales.size()));
    for (std::size_t i = 1; i <= ramales.size(); ++i) {
        p.Desde[i] = static_cast<std::int16_t>(ramales[i - 1].first);
        p.Hasta[i] = static_cast<std::int16_t>(ramales[i - 1].second);
        p.Nombre[i] = TextoFijo("C", LongitudNombreSeccion);
        p.Longitud[i] = Valor(100.0f);
        p.Tamano[i] = Valor(std::int16_t{0});
        p.Pendiente[i] = Valor(std::int16_t{0});
        p.Manning[i] = Valor(0.013f);
        p.Superficie[i] = Valor(std::int16_t{0});
        p.CLC[i] = Valor(0.7f);
        p.CLL[i] = Valor(0.9f);
        p.Tiempo[i] = Valor(10.0f);
        p.CaudalD[i] = Valor(std::int16_t{0});
        p.CaudalI[i] = Valor(std::int16_t{0});
    }
    return p;
}

// Contenido de un fichero (vacío si no existe).
inline std::string Contenido(const std::string& ruta) {
    std::string c, error;
    LeeFicheroEntero(ruta, c, error);
    return c;
}

// Catálogo con las secciones incluidas, hecho una vez por programa de pruebas y copiado a cada
// prueba que lo pide.
inline const std::string& CatalogoModelo() {
    static CarpetaTemporal carpeta;
    static const std::string ruta = [] {
        const std::string r = carpeta / "Catalogo.mdb";
        AbreCatalogo(r);
        return r;
    }();
    return ruta;
}

// Ejecución en una carpeta temporal, con el catálogo incluido (o con una base de datos vacía), y el
// registro de mensajes abierto.
struct EjecucionDePrueba {
    explicit EjecucionDePrueba(Proyecto proyecto, bool conCatalogo = true) : p(std::move(proyecto)) {
        FijaDirAplicacion(p, carpeta.Ruta());
        DimensionaResultados(p);
        if (conCatalogo) std::filesystem::copy_file(CatalogoModelo(), carpeta / "Catalogo.mdb");
        db = std::make_unique<BaseDatos>(carpeta / "Catalogo.mdb");
        e = std::make_unique<Ejecucion>(p, *db, avisador, EscribeInformeRed);
        e->registro.Abre(p.DirAplicacion + "TMP.MEN");
    }
    // Líneas del registro de mensajes (lo cierra).
    std::vector<std::string> Registro() {
        e->registro.Cierra();
        std::vector<std::string> r;
        const std::string c = Contenido(p.DirAplicacion + "TMP.MEN");
        std::size_t i = 0;
        while (i < c.size()) {
            const std::size_t fin = c.find("\r\n", i);
            r.push_back(De1252(c.substr(i, fin - i)));
            if (fin == std::string::npos) break;
            i = fin + 2;
        }
        return r;
    }
    CarpetaTemporal carpeta;
    Proyecto p;
    AvisadorAnota avisador;
    std::unique_ptr<BaseDatos> db;
    std::unique_ptr<Ejecucion> e;
};

} // namespace zuv::pruebas
