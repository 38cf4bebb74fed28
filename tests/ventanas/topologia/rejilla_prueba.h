// Banco de pruebas de la rejilla de ramales: Principal con sus ventanas de verdad, una red
// pequeña abierta como proyecto y manos que escriben en las celdas como lo haría el usuario.
#pragma once

#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "nucleo/proyecto/tablas.h"
#include "nucleo/topologia/temporal.h"
#include "tests/app/principal_prueba.h"
#include "tests/comun/red_pequena.h"
#include "tests/comun/separador_decimal.h"
#include "ventanas/topologia/definicion.h"
#include "ventanas/topologia/edicion_red.h"
#include "ventanas/topologia/modelo_ramales.h"

namespace zuv::pruebas {

class PruebaRejilla : public PruebaPrincipal {
  protected:
    void SetUp() override {
        PruebaPrincipal::SetUp();
        NuevoProyectoUsual(w->P());
        RedPequena(w->P());
        w->FijaCaption("ZUV - Nuevo Proyecto");
        w->MuestraMenusProyecto(true, false);
        w->P().wSave = Verdadero;
        w->show();
    }

    VentanaDefinicion& Hija() { return *static_cast<VentanaDefinicion*>(w->VentanaDe(Ventana::Definicion)); }
    Definicion* Rejilla() { return Hija().Ventana(); }
    EdicionRed& Red() { return Hija().Edicion(); }
    ModeloRamales& Modelo() { return Red().Modelo(); }
    QString Celda(int fila, int columna) { return Modelo().index(fila, columna).data().toString(); }

    void AbreRejilla() {
        Pulsa(w->Mnu_Dat_Red);
        ASSERT_TRUE(Rejilla());
    }

    // Escribe en la celda como el usuario: la elige, empieza a escribir, teclea y pulsa Intro.
    void Escribe(int fila, int columna, const QString& texto) {
        QTableView* t = Rejilla()->Rejilla();
        const QModelIndex i = Modelo().index(fila, columna);
        t->setCurrentIndex(i);
        t->edit(i);
        auto* caja = t->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(caja) << "sin caja en la celda";
        caja->selectAll();
        caja->del();
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Return);
        AtiendePendientes();
    }

    std::vector<FilaRamal> FilasTemporal() { return LeeFilasTemporal(Red().Db()); }
};

} // namespace zuv::pruebas
