// Dialogos: la única vía por la que el núcleo y los comandos hablan con el usuario.
// Las ventanas lo implementan con cuadros de mensaje y de fichero; zuv-calculo con la salida de
// errores y respuestas que nunca bloquean; las pruebas con un guion que responde y lo anota todo.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zuv {

enum class Botones { Aceptar, AceptarCancelar, SiNo, SiNoCancelar, ReintentarCancelar };
enum class Icono { Ninguno, Informacion, Pregunta, Exclamacion, Critico };
enum class Respuesta { Aceptar, Cancelar, Si, No, Reintentar };

struct FiltroFichero {
    std::string descripcion; // "Archivos de Proyecto (*.ZUV)"
    std::string patron;      // "*.ZUV"
};

struct ElegirFichero {
    std::string titulo;
    std::string carpeta;
    std::string nombre;
    std::string extension; // por defecto, sin punto ("ZUV")
    FiltroFichero filtro;
    bool debeExistir = false; // abrir: la ruta y el fichero han de existir
    bool preguntaSobrescribir = false;
};

class Dialogos {
  public:
    virtual ~Dialogos() = default;

    // Cuadro de mensaje; el texto separa sus líneas con "\r". Devuelve el botón pulsado.
    virtual Respuesta Mensaje(const std::string& titulo, const std::string& texto, Botones botones,
                              Icono icono) = 0;
    // Ruta elegida, o nada si se cancela.
    virtual std::optional<std::string> FicheroAbrir(const ElegirFichero& eleccion) = 0;
    virtual std::optional<std::string> FicheroGuardar(const ElegirFichero& eleccion) = 0;
    // Diálogo de impresora: verdadero si el usuario acepta.
    virtual bool EligeImpresora() = 0;
    virtual void Pitido() = 0;

    // Diálogo de impresora para imprimir un texto, sin números de página; parte con la opción
    // "selección" elegida cuando hay texto seleccionado. A la vuelta, soloSeleccion dice si el
    // usuario la ha dejado elegida.
    virtual bool EligeImpresoraTexto(bool haySeleccion, bool& soloSeleccion) {
        soloSeleccion = haySeleccion;
        return EligeImpresora();
    }

    // Elegir un elemento de una lista (su índice); nada si se cancela. Quien no puede preguntar (la
    // línea de órdenes) se queda con el inicial.
    virtual std::optional<std::size_t> EligeElemento(const std::string& titulo, const std::string& texto,
                                                     const std::vector<std::string>& elementos,
                                                     std::size_t inicial) {
        (void)titulo;
        (void)texto;
        if (elementos.empty()) return std::nullopt;
        return std::min(inicial, elementos.size() - 1);
    }
    // Un texto que escribe el usuario; nada si se cancela. Quien no puede preguntar se queda con el
    // inicial.
    virtual std::optional<std::string> PideTexto(const std::string& titulo, const std::string& texto,
                                                 const std::string& inicial) {
        (void)titulo;
        (void)texto;
        return inicial;
    }

    // Aviso con el botón Aceptar.
    void Avisa(const std::string& titulo, const std::string& texto, Icono icono = Icono::Ninguno) {
        Mensaje(titulo, texto, Botones::Aceptar, icono);
    }
};

} // namespace zuv
