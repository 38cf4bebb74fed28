#include "app/calculo_linea.h"

#include <csignal>

#include "app/linea_ordenes.h"
#include "nucleo/base/numeros.h"
#include "nucleo/base/texto.h"
#include "nucleo/base/texto_numero.h"
#include "nucleo/calculo/calculo.h"
#include "nucleo/calculo/errores.h"
#include "nucleo/informes/exporta.h"
#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/ficheros.h"
#include "nucleo/proyecto/proyecto.h"
#include "nucleo/resultados/explicacion.h"
#include "nucleo/resultados/perfil.h"
#include "nucleo/resultados/registro_dimensionado.h"
#include "nucleo/resultados/secuencia_calculo.h"

namespace zuv {

namespace {

// Ctrl-C durante el cálculo: como Escape en la ventana de avisos, el cálculo para en orden.
volatile std::sig_atomic_t interrupcion = 0;
extern "C" void AlInterrumpir(int) {
    interrupcion = 1;
}

class AvisadorConsola : public Avisador {
  public:
    explicit AvisadorConsola(std::ostream& salida) : salida_(salida) {}
    void Anade(const std::string& linea) override {
        salida_ << linea << '\n';
        salida_.flush();
    }
    bool Interrumpido() override { return interrupcion != 0; }

  private:
    std::ostream& salida_;
};

// Mientras dura el cálculo, Ctrl-C lo interrumpe; después vuelve lo de antes.
class VigilaInterrupcion {
  public:
    VigilaInterrupcion() {
        interrupcion = 0;
        anterior_ = std::signal(SIGINT, AlInterrumpir);
    }
    ~VigilaInterrupcion() { std::signal(SIGINT, anterior_ == SIG_ERR ? SIG_DFL : anterior_); }
    VigilaInterrupcion(const VigilaInterrupcion&) = delete;
    VigilaInterrupcion& operator=(const VigilaInterrupcion&) = delete;

  private:
    void (*anterior_)(int) = SIG_DFL;
};

// El informe del cálculo, copiado a un fichero o escrito en la salida (en UTF-8) con "-".
bool DaInforme(const Proyecto& p, const std::string& destino, std::ostream& salida, std::ostream& errores) {
    std::string contenido, error;
    if (!LeeFicheroEntero(p.FicheroResultados, contenido, error)) {
        errores << "zuv-calculo: no se puede leer el informe \"" << p.FicheroResultados << "\": " << error
                << '\n';
        return false;
    }
    if (destino == "-") {
        salida << De1252(contenido);
        salida.flush();
        return true;
    }
    if (!EscribeFicheroSeguro(destino, contenido, error)) {
        errores << "zuv-calculo: no se puede escribir el informe \"" << destino << "\": " << error << '\n';
        return false;
    }
    return true;
}

} // namespace

int CalculaLinea(const OrdenLinea& orden, const std::string& carpeta, Dialogos& dialogos,
                 std::ostream& salida, std::ostream& errores, const EscritorPerfilPdf& perfilPdf) {
    SeparadorDecimal = orden.separador.empty() ? "." : orden.separador;
    Proyecto p;
    FijaDirAplicacion(p, carpeta);
    if (!orden.catalogo.empty()) p.RutaCatalogo = orden.catalogo;
    if (!ExisteFichero(orden.ruta)) {
        errores << "zuv-calculo: no se encuentra el proyecto \"" << orden.ruta << "\".\n";
        return SalidaIlegible;
    }
    if (!AbrirProyecto(p, orden.ruta, dialogos)) return SalidaIlegible;
    // Un vértice del que no sale ningún ramal no tiene perfil: se dice antes de calcular.
    if (orden.perfil != 0) {
        const PerfilLongitudinal previo = CalculaPerfil(p, orden.perfil, orden.cotaDesague);
        if (!previo.error.empty()) {
            errores << "zuv-calculo: " << previo.error << '\n';
            BorraFicherosTrabajo(p);
            return SalidaUso;
        }
    }

    AvisadorConsola avisador(errores);
    // Ctrl-C se atiende hasta el final de la orden: durante el cálculo lo para; después sólo queda
    // anotado y la orden acaba en orden, sin dejar a medias los ficheros que está guardando.
    const VigilaInterrupcion vigila;
    // El registro del dimensionado sólo se toma si se pide la explicación.
    RegistroDimensionado registro;
    const PuestoCalculo puesto{avisador, dialogos, orden.explica.empty() ? nullptr : &registro,
                               [&errores](const SecuenciaCalculo& s) {
                                   if (!s.fallo.empty() || s.calculo.error == SinError) return;
                                   errores << mensaje::ProcesoInterrumpido << '\n'
                                           << mensaje::ErrorNumero << TextoNumero(s.calculo.error) << '\n';
                               }};
    const SecuenciaCalculo s = CorreSecuenciaCalculo(p, puesto);
    if (!s.fallo.empty()) {
        errores << "zuv-calculo: error inesperado: " << s.fallo << '\n';
        return SalidaInterna;
    }
    if (!s.catalogoAbierto) {
        errores << "zuv-calculo: " << s.errorCatalogo << '\n';
        BorraFicherosTrabajo(p);
        return SalidaIlegible;
    }
    const ResultadoCalculo& r = s.calculo;

    int salidaFinal = r.error == SinError ? SalidaCorrecta : r.error;
    // El informe sólo existe tras un cálculo completo.
    if (!orden.informe.empty() && r.error == SinError && !DaInforme(p, orden.informe, salida, errores))
        salidaFinal = SalidaNoEscribe;
    // La exportación lleva resultados: sólo si corresponden a los datos.
    if (!orden.exporta.empty() && p.wKalOK == Verdadero) {
        std::string error;
        if (!EscribeExportacion(p, orden.exporta, error)) {
            errores << "zuv-calculo: no se puede escribir la exportación \"" << orden.exporta
                    << "\": " << error << '\n';
            salidaFinal = SalidaNoEscribe;
        }
    }
    // La explicación y el perfil, como el informe, sólo tras un cálculo completo.
    if (!orden.explica.empty() && r.error == SinError) {
        std::string error;
        if (!EscribeExplicacion(p, &registro, orden.explica, error)) {
            errores << "zuv-calculo: no se puede escribir la explicación \"" << orden.explica
                    << "\": " << error << '\n';
            salidaFinal = SalidaNoEscribe;
        }
    }
    if (orden.perfil != 0 && r.error == SinError && perfilPdf) {
        const PerfilLongitudinal perfil = CalculaPerfil(p, orden.perfil, orden.cotaDesague);
        std::string error = perfil.error;
        if (!error.empty() || !perfilPdf(p, perfil, orden.pdf, error)) {
            errores << "zuv-calculo: no se puede escribir el perfil \"" << orden.pdf << "\": " << error
                    << '\n';
            salidaFinal = SalidaNoEscribe;
        }
    }
    // Un cálculo interrumpido deja el proyecto y sus ficheros .MEN, .TXT y .HID como estaban: sus
    // tamaños y pendientes serían los de un dimensionado a medias. Lo escrito queda en las copias
    // de trabajo.
    if (r.error == ErrorInterrumpido) {
        if (!orden.noGuardar)
            errores << "zuv-calculo: cálculo interrumpido: el proyecto \"" << orden.ruta
                    << "\" no se guarda.\n";
    } else if (!orden.noGuardar && !GuardarProyecto(p, orden.ruta, dialogos)) {
        salidaFinal = SalidaNoEscribe;
    }
    // Las copias de trabajo TMP.MEN, TMP.TXT y TMP.HID quedan en la carpeta del programa: son lo que
    // ha escrito el cálculo (con --no-guardar, lo único) y el siguiente cálculo o proyecto las sustituye.
    return salidaFinal;
}

} // namespace zuv
