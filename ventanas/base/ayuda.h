// Ventana de ayuda: muestra el fichero de ayuda HTML del programa.
#pragma once

#include <QWidget>
#include <string>

class QTextBrowser;

namespace zuv {

class VentanaAyuda : public QWidget {
    Q_OBJECT
  public:
    VentanaAyuda(const std::string& fichero, QWidget* padre = nullptr);
    QTextBrowser* Navegador() const { return navegador_; }

  private:
    QTextBrowser* navegador_;
};

} // namespace zuv
