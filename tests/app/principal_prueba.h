// Banco de pruebas de Principal: carpeta del programa temporal, Dialogos con guion, ventanas de
// datos de prueba registradas y lectura del estado de los menús.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/principal.h"
#include "tests/app/ventana_prueba.h"
#include "tests/comun/aplicacion_qt.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/dialogos_guion.h"

namespace zuv::pruebas {

// Estado de una entrada como lo ve quien maneja el programa: visible, activa, marcada.
struct EstadoEntrada {
    bool visible;
    bool activa;
    bool marcada;
    bool operator==(const EstadoEntrada&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const EstadoEntrada& e) {
    return o << "{visible " << e.visible << ", activa " << e.activa << ", marcada " << e.marcada << "}";
}

inline EstadoEntrada Estado(const QAction* a) {
    return {a->isVisible(), a->isEnabled(), a->isChecked()};
}

class PruebaPrincipal : public ::testing::Test {
  protected:
    void SetUp() override {
        AplicacionQt();
        // Los ajustes (proyectos recientes, geometría) de cada prueba, en su carpeta.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(carpeta.Ruta()));
        w = std::make_unique<Principal>(d, carpeta.Ruta(), false);
        w->resize(1024, 768);
        w->Sistema = [] { return QSizeF(15360, 11520); }; // 1024 x 768 a 96 ppp
    }
    void TearDown() override { w.reset(); }

    // Registra las ventanas de datos de prueba (sus órdenes quedan en diario).
    void RegistraVentanasDatos() {
        Proyecto& p = w->P();
        auto pon = [&](Ventana v, const char* nombre, std::int16_t Proyecto::*acp,
                       std::int16_t Proyecto::*cam) {
            auto ventana = std::make_unique<VentanaDatosPrueba>(p, nombre, diario, acp, cam);
            datos[v] = ventana.get();
            w->PonVentana(v, std::move(ventana));
        };
        pon(Ventana::Generales, "Generales", &Proyecto::acpGen, &Proyecto::camGen);
        pon(Ventana::Definicion, "Definicion", &Proyecto::acpRed, &Proyecto::camRed);
        pon(Ventana::Paleta, "Paleta", &Proyecto::acpRed, &Proyecto::camRed);
        pon(Ventana::Criterios, "Criterios", &Proyecto::acpCri, &Proyecto::camCri);
        pon(Ventana::ValoresDefecto, "ValoresDefecto", &Proyecto::acpDfto, &Proyecto::camDfto);
        pon(Ventana::Tabla, "Tabla", nullptr, nullptr);
        pon(Ventana::Grafico, "Grafico", nullptr, nullptr);
    }

    std::vector<std::string> Titulos() const {
        std::vector<std::string> t;
        for (const auto& m : d.mensajes)
            t.push_back(m.titulo);
        return t;
    }
    std::vector<std::string> Textos() const {
        std::vector<std::string> t;
        for (const auto& m : d.mensajes)
            t.push_back(m.texto);
        return t;
    }

    CarpetaTemporal carpeta;
    DialogosGuion d;
    std::unique_ptr<Principal> w;
    std::vector<std::string> diario;
    std::map<Ventana, VentanaDatosPrueba*> datos;
};

} // namespace zuv::pruebas
