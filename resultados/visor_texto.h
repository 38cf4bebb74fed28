// Memoria y Result: visores de sólo lectura del registro de mensajes (TMP.MEN) y del informe de
// resultados (TMP.TXT), con "Imprimir" (la selección o todo el texto) y "Cerrar".
#pragma once

#include <QWidget>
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

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    Dialogos& dialogos_;
    QPrinter& impresora_;
    QPlainTextEdit* texto_;
    QPushButton* imprimir_;
    QPushButton* cerrar_;
};

} // namespace zuv
