// Banco de pruebas del editor gráfico: la rejilla de la red pequeña abierta desde su entrada (que
// abre también el editor), clics en puntos del mundo como los haría el usuario y respuestas a los
// cuadros modales que abre el editor.
#pragma once

#include <QApplication>
#include <QMdiSubWindow>
#include <QTimer>
#include <functional>

#include "nucleo/topologia/nodos.h"
#include "tests/comun/pixeles.h"
#include "tests/ventanas/topologia/rejilla_prueba.h"
#include "ventanas/topologia/datosramal.h"
#include "ventanas/topologia/paleta.h"
#include "ventanas/topologia/superficie_plano.h"

namespace zuv::pruebas {

class PruebaPaleta : public PruebaRejilla {
  protected:
    void SetUp() override {
        PruebaRejilla::SetUp();
        w->resize(1200, 900);
    }

    void AbreEditor() {
        AbreRejilla();
        ASSERT_TRUE(Editor());
        Editor()->parentWidget()->resize(900, 600);
        AtiendePendientes();
        ASSERT_GT(Plano()->width(), 300);
    }

    VentanaPaleta& HijaEditor() { return *static_cast<VentanaPaleta*>(w->VentanaDe(Ventana::Paleta)); }
    Paleta* Editor() { return HijaEditor().Ventana(); }
    SuperficiePlano* Plano() { return Editor()->Plano(); }

    // Pulsa con el botón izquierdo en el píxel más cercano al punto (x, y) del mundo y devuelve el
    // punto del mundo que de verdad se ha pulsado.
    std::pair<double, double> Clic(double x, double y, Qt::KeyboardModifiers teclas = {}) {
        const QPoint px = Pixel(x, y);
        QTest::mouseClick(Plano(), Qt::LeftButton, teclas, px);
        AtiendePendientes();
        return {Plano()->MundoX(px.x()), Plano()->MundoY(px.y())};
    }
    QPoint Pixel(double x, double y) {
        const Transformacion& t = Plano()->T();
        return QPoint(static_cast<int>(std::lround(t.PxX(x))), static_cast<int>(std::lround(t.PxY(y))));
    }
    void Mueve(double x, double y) {
        QTest::mouseMove(Plano(), Pixel(x, y));
        AtiendePendientes();
    }

    // Responde al próximo cuadro modal en cuanto aparece.
    template <class Cuadro> void Contesta(std::function<void(Cuadro&)> respuesta) {
        auto intento = std::make_shared<std::function<void(int)>>();
        *intento = [respuesta, intento](int quedan) {
            if (auto* c = qobject_cast<Cuadro*>(QApplication::activeModalWidget())) {
                respuesta(*c);
                return;
            }
            if (quedan > 0) QTimer::singleShot(10, [intento, quedan] { (*intento)(quedan - 1); });
        };
        QTimer::singleShot(0, [intento] { (*intento)(200); });
    }

    std::vector<VerticePlano> Vertices() { return LeeNodos(Red().Db()); }
    std::vector<std::int32_t> Numeros() {
        std::vector<std::int32_t> n;
        for (const VerticePlano& v : Vertices())
            n.push_back(v.numero);
        return n;
    }
    std::vector<std::pair<int, int>> Ramales() {
        std::vector<std::pair<int, int>> r;
        for (const FilaRamal& f : FilasTemporal())
            r.emplace_back(static_cast<int>(f.campos[ColDesde].Numero()),
                           static_cast<int>(f.campos[ColHasta].Numero()));
        return r;
    }
    // Lo que muestra la rejilla: los vértices de cada fila.
    std::vector<std::pair<QString, QString>> RamalesRejilla() {
        std::vector<std::pair<QString, QString>> r;
        for (int i = 0; i < Modelo().NumFilas(); ++i)
            r.emplace_back(Celda(i, ColDesde), Celda(i, ColHasta));
        return r;
    }
    QColor Color(double x, double y) { return Plano()->Imagen().pixelColor(Pixel(x, y)); }
    bool Hay(double x, double y, zuv::Color c) { return HayColor(Plano()->Imagen(), Pixel(x, y), c); }
};

} // namespace zuv::pruebas
