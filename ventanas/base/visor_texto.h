// Memoria y Result: visores de sólo lectura del registro de mensajes (TMP.MEN) y del informe de
// resultados (TMP.TXT), con "Imprimir" (la selección o todo el texto) y "Cerrar".
#pragma once

#include <QString>
#include <QWidget>
#include <cstddef>
#include <string>

class QPlainTextEdit;
class QPushButton;
class QPrinter;

namespace zuv {

class Dialogos;

// Texto de un fichero Windows-1252 con CR LF, listo para un visor. Vacío si no se puede leer.
QString LeeTextoFichero(const std::string& ruta);

// Lo que se imprime: la selección si la hay y se pide, si no el texto entero.
QString TextoAImprimir(const QPlainTextEdit* visor, bool soloSeleccion);

// Imprime un texto con la letra del visor como un solo documento; false si la impresora falla.
bool ImprimeTexto(const QString& texto, const QFont& letra, QPrinter& impresora);

class VisorTexto : public QWidget {
    Q_OBJECT
  public:
    // titulo: "Mensajes" (Memoria) o "INFORME DE RESULTADOS" (Result).
    VisorTexto(const QString& nombre, const QString& titulo, const std::string& ruta, Dialogos& dialogos,
               QPrinter& impresora, QWidget* padre = nullptr);

    QPlainTextEdit* Texto() const { return texto_; }
    QPushButton* BotonImprimir() const { return imprimir_; }
    QPushButton* BotonCerrar() const { return cerrar_; }

    void Imprime();
    // Vuelve a poner el visor y los botones en su sitio (al abrir y al cambiar de tamaño).
    void Coloca();

    // Un fichero grande se ve en seguida por el principio y el resto llega por tramos al volver al
    // bucle de eventos. Cargado: ya está todo; CargaCompleta lo añade todo de una vez.
    bool Cargado() const { return posicion_ >= bytes_.size(); }
    void CargaCompleta();
    static constexpr std::size_t PrimerTramo = 64 * 1024; // bytes del fichero
    static constexpr std::size_t Tramo = 128 * 1024;

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void Carga(std::string bytes);
    std::size_t FinDeTramo(std::size_t tamano) const;
    void AnadeTramo(std::size_t tamano);
    void SigueCargando();

    Dialogos& dialogos_;
    QPrinter& impresora_;
    QPlainTextEdit* texto_;
    QPushButton* imprimir_;
    QPushButton* cerrar_;
    std::string bytes_;        // el fichero entero mientras se carga
    std::size_t posicion_ = 0; // bytes ya en el visor
};

} // namespace zuv
