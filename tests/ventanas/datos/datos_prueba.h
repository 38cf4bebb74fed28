// Banco de pruebas de las ventanas de datos: Principal con Generales, Criterios y ValoresDefecto
// registradas, un proyecto con los datos usuales, "," como separador decimal y lo que hace el
// usuario con el teclado.
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

#include "nucleo/base/texto.h"
#include "tests/app/principal_prueba.h"
#include "tests/comun/separador_decimal.h"
#include "ventanas/base/twips.h"
#include "ventanas/base/ventana_mdi.h"
#include "ventanas/datos/criterios.h"
#include "ventanas/datos/generales.h"
#include "ventanas/datos/valores_defecto.h"

namespace zuv::pruebas {

// Nombre que ve un lector de pantalla (o quien conduce el programa por accesibilidad).
inline std::string NombreAccesible(QObject* o) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
    return a ? a->text(QAccessible::Name).toStdString() : std::string();
}

inline std::string Texto(const QLineEdit* caja) {
    return caja->text().toStdString();
}

// Borra la caja y escribe el texto tecla a tecla, como el usuario.
inline void Escribe(QLineEdit* caja, const QString& texto) {
    caja->setFocus();
    caja->selectAll();
    QTest::keyClick(caja, Qt::Key_Delete);
    // keyClicks sólo conoce las teclas ASCII; las demás letras llegan con su texto.
    for (const QChar c : texto) {
        if (c.unicode() < 128)
            QTest::keyClick(caja, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, caja, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline void Borra(QLineEdit* caja) {
    Escribe(caja, QString());
}

inline void Intro(QWidget* w) {
    QTest::keyClick(w, Qt::Key_Return);
    AtiendePendientes();
}

class PruebaDatos : public PruebaPrincipal {
  protected:
    void SetUp() override {
        PruebaPrincipal::SetUp();
        // Después de arrancar, que fija el separador con la configuración regional.
        coma_ = std::make_unique<ConSeparador>(",");
        NuevoProyectoUsual(w->P());
        w->FijaCaption("ZUV - Nuevo Proyecto");
        w->MuestraMenusProyecto(true, false);
        w->show();
        QApplication::setActiveWindow(w.get());
    }
    void TearDown() override {
        PruebaPrincipal::TearDown();
        coma_.reset();
    }

    Proyecto& P() { return w->P(); }

    QMdiSubWindow* Sub(Ventana v) const {
        auto* mdi = dynamic_cast<VentanaMdi*>(w->VentanaDe(v));
        return mdi ? mdi->Subventana() : nullptr;
    }
    template <class T> T* Abierta(Ventana v) const {
        auto* mdi = dynamic_cast<VentanaMdi*>(w->VentanaDe(v));
        return mdi ? qobject_cast<T*>(mdi->Contenido()) : nullptr;
    }
    // Abre la ventana con su entrada del menú "Datos".
    template <class T> T* Abre(Ventana v) {
        Pulsa(w->EntradaDe(v));
        T* ventana = Abierta<T>(v);
        EXPECT_NE(ventana, nullptr);
        return ventana;
    }
    Generales* AbreGenerales() { return Abre<Generales>(Ventana::Generales); }
    Criterios* AbreCriterios() { return Abre<Criterios>(Ventana::Criterios); }
    ValoresDefecto* AbreValoresDefecto() { return Abre<ValoresDefecto>(Ventana::ValoresDefecto); }

    // Cierra con la entrada del menú (cierre ordinario).
    void CierraConMenu(Ventana v) {
        ASSERT_TRUE(w->EntradaDe(v)->isChecked());
        Pulsa(w->EntradaDe(v));
        ASSERT_FALSE(w->Abierta(v));
    }

    // Banderas de una ventana y del proyecto: {aceptar, cambios, wSave, camDatProy}.
    std::array<std::int16_t, 4> BanderasDe(std::int16_t Proyecto::*acp, std::int16_t Proyecto::*cam) {
        return {P().*acp, P().*cam, P().wSave, P().camDatProy};
    }

    // Captura de la ventana principal con la ventana abierta, en capturas/ de la carpeta de compilación.
    void Captura(const char* nombre) {
        QDir().mkpath(QStringLiteral(ZUV_CAPTURAS));
        QApplication::processEvents();
        const QString ruta = QStringLiteral(ZUV_CAPTURAS "/") + QString::fromLatin1(nombre) + ".png";
        EXPECT_TRUE(w->grab().save(ruta)) << ruta.toStdString();
    }

  private:
    std::unique_ptr<ConSeparador> coma_;
};

constexpr std::array<std::int16_t, 4> Banderas(std::int16_t acp, std::int16_t cam, std::int16_t wSave,
                                               std::int16_t camDatProy) {
    return {acp, cam, wSave, camDatProy};
}
constexpr std::int16_t V = Verdadero, F = Falso;

} // namespace zuv::pruebas
