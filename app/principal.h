// Principal: la ventana principal (marco MDI). Arranque, menús, ventanas hijas como conmutadores
// de sus entradas, estado de los menús de resultados y cuadro de variables de estado.
// Es la dueña del único Proyecto del programa; los comandos de "&Archivo", "Cálculo" y
// "Exportar resultados" trabajan sobre ella (ordenes_archivo.h, orden_calculo.h, orden_exportar.h).
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSizeF>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "nucleo/proyecto/carpeta_trabajo.h"
#include "nucleo/proyecto/proyecto.h"
#include "ventanas/base/ventana_hija.h"
#include "ventanas/resultados/avisos.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QPrinter;

namespace zuv {

class Dialogos;
class RegistroDimensionado;
class VentanaAyuda;

// Ventanas hijas que abren y cierran los menús y los comandos.
enum class Ventana {
    Generales,  // "Datos Generales"
    Definicion, // rejilla de ramales y subcuencas
    Paleta,     // editor gráfico de la red
    Criterios,
    ValoresDefecto,
    Memoria, // registro de mensajes
    Result,  // informe de resultados
    Tabla,
    Grafico,
    Brow,        // catálogo
    DimCole,     // dimensionamiento de un colector
    Avisos,      // mensajes mientras se calcula
    Hidrogramas, // hidrogramas de un ramal y por qué tiene su tamaño y su pendiente
    Perfil,      // perfil longitudinal
};
constexpr std::size_t NumVentanas = 14;

// Separador decimal de la configuración regional: segundo carácter de 1.2 escrito con el formato
// general de QLocale.
std::string LeeSeparadorDecimalRegional();

class Principal : public QMainWindow {
    Q_OBJECT
  public:
    // presentacion: muestra presenta al arrancar (las pruebas no esperan sus cinco segundos).
    Principal(Dialogos& dialogos, const std::string& dirAplicacion, bool presentacion = true,
              QWidget* padre = nullptr);
    ~Principal() override;

    Proyecto& P() { return proyecto_; }
    const Proyecto& P() const { return proyecto_; }
    Dialogos& D() { return dialogos_; }
    QMdiArea* Area() const { return area_; }
    QPrinter& Impresora() { return *impresora_; }
    AvisadorVentana& Avisador() { return avisador_; }

    // Título de la ventana: "ZUV", "ZUV - Nuevo Proyecto" o "ZUV - " y la ruta del proyecto.
    const std::string& Caption() const { return caption_; }
    void FijaCaption(const std::string& caption);
    bool HayProyecto() const { return caption_ != "ZUV"; }

    // Menús y entradas, con los nombres de siempre.
    QMenu *Mnu_Archivo, *Mnu_Datos, *Mnu_Resul, *Mnu_Util, *Mnu_Ventana, *Mnu_Ayuda;
    QAction *Mnu_Arc_Nuevo, *Mnu_Arc_Abrir, *Mnu_Arc_Cerrar, *Mnu_Arc_Guardar, *Mnu_Arc_Como, *Separador1,
        *Mnu_Arc_Conf, *Separador2, *Mnu_Arc_Salir;
    // Intercambio de la red, entre "Guardar c&omo" y "Configurar Impresora".
    QAction *SeparadorIntercambio, *Mnu_Arc_ImpRed, *Mnu_Arc_ExpRed, *Mnu_Arc_ExpSwmm;
    QAction *Mnu_Dat_Gene, *Mnu_Dat_Red, *Mnu_Dat_Comp, *Mnu_Dat_Defe, *Mnu_Dat_Gra;
    QAction* Mnu_Calculo;
    QAction *Mnu_Res_Men, *Mnu_Res_Res, *Mnu_Res_Tab, *Mnu_Res_Gra, *Mnu_Res_Exp;
    // Detrás de las de siempre: hidrogramas y explicación de un ramal, perfil longitudinal.
    QAction *Mnu_Res_Sep, *Mnu_Res_Hid, *Mnu_Res_Per;
    QAction *Mnu_Catalogo, *Mnu_Util_Dim;
    QAction *Mnu_Ventana_cascada, *Mnu_Ventana_mosaico;
    // Del escritorio: "Cerrar ventana" (Ctrl+W) y "Abrir &reciente".
    QAction* Mnu_Ventana_cerrar;
    QMenu* Mnu_Arc_Recientes;
    QAction *Mnu_Ayu_Acerca, *Mnu_Ayu_Ayu;

    // Menús del proyecto: "&Guardar", "Guardar c&omo", "Cerrar", "&Datos", "Cálculo", "Ventana"
    // (y "Resultados" si conResultados) visibles, "&Nuevo" y "&Abrir" desactivados; o al revés.
    void MuestraMenusProyecto(bool visibles, bool conResultados);

    // Ventanas hijas. Principal registra las suyas (Memoria, Result, Avisos); las demás se
    // registran desde fuera. Sin ventana registrada, abrir y cerrar sólo mueven la marca.
    void PonVentana(Ventana v, std::unique_ptr<VentanaHija> ventana);
    VentanaHija* VentanaDe(Ventana v) const;
    QAction* EntradaDe(Ventana v) const;
    bool Abierta(Ventana v) const;
    void AbreVentana(Ventana v);
    void CierraVentana(Ventana v);

    // Entradas de ventana: marcada (su ventana abierta), se desmarca y cierra; sin marcar, se
    // marca y abre.
    void EntradaDatosGenerales();
    void EntradaRamales();
    void EntradaEsquema();
    void EntradaCriterios();
    void EntradaValoresDefecto();
    void EntradaMensajes();
    void EntradaResultados();
    void EntradaTabla();
    void EntradaGraficos();
    void EntradaHidrogramas();
    void EntradaPerfil();
    // Abren (o traen delante) los hidrogramas o el perfil sobre un ramal: el gráfico de resultados
    // las llama con el ramal pulsado.
    void AbreHidrogramasEn(std::int16_t ramal);
    void AbrePerfilEn(std::int16_t ramal);

    // El registro del dimensionado del último cálculo hecho en esta sesión (nulo si no lo hay); las
    // vistas comprueban que todavía corresponde al proyecto.
    const RegistroDimensionado* Explicacion() const { return explicacion_.get(); }
    void FijaExplicacion(std::unique_ptr<RegistroDimensionado> registro);
    // Abre la rejilla y después el editor gráfico, marcando las dos entradas.
    void AbreVentanasRamales();

    void CierraVentanasDatosAceptando();
    void CierraVentanasResultados();
    void ActualizaMenuResultados();
    void menCambioEnDatos();
    void CompruebaPantalla();
    void MuestraVariablesEstado();
    std::string TextoVariablesEstado() const;

    // Una entrada de ventana con su ventana abierta pero detrás: la trae delante (true) en vez de
    // cerrarla; una segunda vez ya la cierra.
    bool TraeDelante(Ventana v);

    // Proyectos recientes (rutas absolutas, el último primero), guardados entre sesiones. Un
    // proyecto se anota al abrirlo o guardarlo; uno que ya no está se dice y se quita.
    QStringList Recientes() const;
    void AnotaReciente(const std::string& ruta);
    void AbreReciente(const QString& ruta);
    // Línea de estado: ruta del proyecto, "modificado" y "calculado".
    QString TextoEstado() const;
    void ActualizaEstado();
    // Tamaño y sitio de la ventana principal de una sesión a otra; false si no hay guardados.
    bool RecuperaGeometria();
    void GuardaGeometria();

    void Cascada();
    void Mosaico();
    // Las ventanas que se salen del área de trabajo (que ha encogido) vuelven a caber en ella.
    void MantenDentro();
    void ConfiguraImpresora();
    void AcercaDe();
    void Ayuda();
    VentanaAyuda* Ayudante() const;

    // Área de trabajo de la pantalla en twips (el control Sistema); las pruebas la cambian.
    std::function<QSizeF()> Sistema;
    // Fichero de ayuda fijado al arrancar; vacío si no se encontró.
    std::string FicheroAyuda;

    // Durante un cálculo la barra de menús no responde y cerrar la ventana pide interrumpir.
    bool Calculando() const { return calculando_; }
    void FijaCalculando(bool si);

  protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void CreaMenus();
    void ConectaMenus();
    void CreaEscritorio();
    void ListaVentanas();
    void ListaRecientes();
    void Arranca(bool presentacion, const std::string& dirAplicacion);
    void Marca(Ventana v, bool marcada);
    void RegistraVentanasTexto();
    void RegistraVentanasDatos();

    Dialogos& dialogos_;
    Proyecto proyecto_;
    // Retiene la carpeta de las copias de trabajo mientras el programa está abierto.
    std::unique_ptr<CarpetaTrabajo> trabajo_;
    std::string caption_;
    QMdiArea* area_;
    std::unique_ptr<QPrinter> impresora_;
    AvisadorVentana avisador_;
    std::array<std::unique_ptr<VentanaHija>, NumVentanas> ventanas_;
    QPointer<VentanaAyuda> ayuda_;
    std::unique_ptr<RegistroDimensionado> explicacion_;
    bool calculando_ = false;
    QLabel* estado_ = nullptr;
    QList<QAction*> entradasVentanas_;
};

// Conecta una entrada de menú con su orden, que corre al volver al bucle de eventos. En una
// entrada marcable se deshace el cambio de marca del clic: la marca sigue diciendo si su ventana
// está abierta, y dos clics seguidos abren y cierran.
void OrdenDiferida(QAction* entrada, QObject* receptor, std::function<void()> orden);

} // namespace zuv
