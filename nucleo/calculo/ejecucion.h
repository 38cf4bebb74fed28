// Ejecucion: estado de un cálculo en curso (proyecto, catálogo abierto, registro de mensajes,
// almacén de hidrogramas, avisador) y el paso de mensaje que usan todos los pasos del motor.
// No hay estado global: dos proyectos se pueden calcular a la vez con dos Ejecucion.
#pragma once

#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "nucleo/calculo/hidrogramas.h"
#include "nucleo/catalogo/seccion.h"
#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/proyecto.h"

namespace zuv {

class ObservadorDimensionado;
struct Ejecucion;

// Quien escribe el informe "TMP.TXT" al terminar el cálculo (informes/informe_red.h): el motor no
// lo conoce, se lo da quien lo hace correr. Devuelve false si no se pudo escribir.
using EscritorInforme = bool (*)(Ejecucion& e);

// Quien muestra los mensajes mientras se calcula: la ventana de avisos o la salida de errores.
class Avisador {
  public:
    virtual ~Avisador() = default;
    // Añade una línea a la ventana y deja al interfaz atender sus eventos.
    virtual void Anade(const std::string& linea) = 0;
    // El usuario ha pedido interrumpir (Escape en la ventana de avisos).
    virtual bool Interrumpido() = 0;
};

// Registro de mensajes "TMP.MEN": líneas en Windows-1252 con CR LF, cada una en el fichero antes
// del paso siguiente.
class RegistroMensajes {
  public:
    RegistroMensajes() = default;
    ~RegistroMensajes() { Cierra(); }
    RegistroMensajes(const RegistroMensajes&) = delete;
    RegistroMensajes& operator=(const RegistroMensajes&) = delete;

    bool Abre(const std::string& ruta); // sustituye el contenido anterior
    void EscribeLinea(const std::string& texto);
    void Cierra();
    bool Abierto() const { return f_ != nullptr; }
    bool HuboError() const { return error_; }

  private:
    std::FILE* f_ = nullptr;
    bool error_ = false;
};

// Formas literales de los algoritmos que el motor hace por un camino más corto con los mismos
// resultados. Sólo las ponen los bancos de medida, para comparar tiempos; el motor usa las suyas
// cuando no hay ninguna.
struct FormasLiterales {
    // Suma de hidrogramas que interpola cada instante recorriendo los hidrogramas desde el principio.
    void (*sumaHidrogramas)(int& na, std::vector<float>& ta, std::vector<float>& qa, int nb,
                            std::span<const float> tb, std::span<const float> qb) = nullptr;
    // Búsqueda de tamaño y pendiente paso a paso (los argumentos de DimensionaRamal).
    void (*dimensionaRamal)(std::int16_t tamanoLibre, std::int16_t pendienteLibre, double llenadoMaximo,
                            double llenadoMinimo, double pendienteMinima, double pendienteMaxima,
                            double tamanoMinimo, double velocidadMinima, double velocidadMaximaMenor1,
                            double velocidadMaximaMayor1, const std::string& nombre,
                            const SeccionCatalogo& seccion, double caudal, double manning, float& pendiente,
                            double& tamano, std::int16_t& exito) = nullptr;
    // La sección se vuelve a leer del catálogo cada vez que se pide.
    bool recargaSecciones = false;
};

struct Ejecucion {
    Ejecucion(Proyecto& proyecto, BaseDatos& catalogo, Avisador& avisador, EscritorInforme escribeInforme)
        : p(proyecto), catalogo(catalogo), avisador(avisador), escribeInforme(escribeInforme) {}

    Proyecto& p;
    BaseDatos& catalogo;
    Avisador& avisador;
    EscritorInforme escribeInforme;
    RegistroMensajes registro;
    AlmacenHidrogramas hidrogramas;
    bool Interrumpido = false;

    // Paso de mensaje: registro, ventana, eventos. Devuelve true cuando el usuario ha interrumpido:
    // quien escribió el mensaje vuelve en seguida a su llamador sin cambiar su código de error.
    bool Aviso(const std::string& texto);
    // Registro y ventana sin mirar la interrupción (líneas del resumen).
    void AvisoSinParada(const std::string& texto);
    // Sólo al registro (líneas en blanco, cabecera de la topología ...).
    void SoloRegistro(const std::string& texto);
    // Sólo a la ventana, con la comprobación de interrupción (línea de tiempo de proceso).
    bool SoloVentana(const std::string& texto);

    // Formas literales para medir (ver FormasLiterales); nulo en todo cálculo de verdad.
    const FormasLiterales* literales = nullptr;
    // Quien quiere saber por qué se eligió cada tamaño y pendiente (observador_dimensionado.h); nulo si
    // nadie lo pide.
    ObservadorDimensionado* observador = nullptr;

    // Sección del catálogo por nombre, leída una vez por cálculo (el catálogo no cambia durante él).
    // tipo 0 cuando no existe. La copia devuelta se puede escalar sin tocar la guardada.
    const SeccionCatalogo& Seccion(const std::string& nombre);
    // La del ramal k (1..NumRamales), buscada por nombre sólo la primera vez o si su nombre cambia:
    // el bucle de las lluvias la pide en cada duración.
    const SeccionCatalogo& SeccionRamal(std::size_t k);

  private:
    struct SeccionDeRamal {
        std::string nombre;
        const SeccionCatalogo* seccion = nullptr; // nodo de secciones_, que no se mueve
    };
    std::map<std::string, SeccionCatalogo> secciones_;
    std::vector<SeccionDeRamal> seccionesRamal_;
};

} // namespace zuv
