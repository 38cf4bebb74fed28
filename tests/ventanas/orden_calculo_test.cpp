// La orden "Cálculo": confirmación, ventanas, banderas, catálogo que no se abre, interrupción.
#include <QApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "app/orden_calculo.h"
#include "proyecto/ficheros.h"
#include "ventanas/principal_prueba.h"

namespace zuv::pruebas {
namespace {

// Triggers the calculation order and checks two ways it stops before calculating: the user answers
// No, or the section catalogue cannot be opened. SetUp registers the data windows, creates a
// project with New and then empties the messages and diario, so that each test sees only what the
// order itself produces.
class PruebaCalculo : public PruebaPrincipal {
  protected:
    void SetUp() override {
        PruebaPrincipal::SetUp();
        RegistraVentanasDatos();
        w->Mnu_Arc_Nuevo->trigger();
        d.mensajes.clear();
        diario.clear();
    }
};

TEST_F(PruebaCalculo, PreguntaSegunHayaCambiosEnLasVentanasYNoNoHaceNada) {
    const struct {
        std::int16_t camCri;
        std::string texto;
    } tabla[] = {
        {0, "¿ Efectuar el cálculo ?"},
        {-1, "¿ Aceptar las modificaciones realizadas en los \rdatos de las ventanas actualmente abiertas y \r"
             "efectuar el cálculo ?"},
    };
    for (const auto& f : tabla) {
        // Set by hand in place of a real edit; it alone decides which of the two questions is
        // asked.
        w->P().camCri = f.camCri;
        d.mensajes.clear();
        diario.clear();
        d.respuestas = {Respuesta::No};
        w->Mnu_Calculo->trigger();
        ASSERT_EQ(d.mensajes.size(), 1u);
        EXPECT_EQ(d.mensajes[0].titulo, "CALCULO:");
        EXPECT_EQ(d.mensajes[0].texto, f.texto);
        EXPECT_EQ(d.mensajes[0].botones, Botones::SiNo);
        EXPECT_TRUE(diario.empty());
        EXPECT_FALSE(w->P().hKal);
        // After No, a pending change is still pending: -1 stays -1.
        EXPECT_EQ(w->P().camCri, f.camCri);
    }
}

TEST_F(PruebaCalculo, CatalogoQueNoSeAbreAvisaYNoCambiaNada) {
    // Un "catálogo" que no es una base de datos.
    std::ofstream(w->P().RutaCatalogo) << std::string(4096, 'x');
    Proyecto& p = w->P();
    p.camCri = Verdadero;
    d.respuestas = {Respuesta::Si};
    w->Mnu_Calculo->trigger();
    // The first message is the question answered with Si, the second the error.
    ASSERT_EQ(d.mensajes.size(), 2u);
    EXPECT_EQ(d.mensajes[1].titulo, "ERROR:");
    // rfind with position 0 returning 0 means that the text starts with this sentence.
    EXPECT_EQ(d.mensajes[1].texto.rfind("No se ha podido abrir el catálogo de secciones.\r", 0), 0u);
    EXPECT_NE(d.mensajes[1].texto.find("Catalogo.mdb"), std::string::npos) << d.mensajes[1].texto;
    // Las ventanas de datos se cerraron aceptando; el cálculo no ha empezado.
    EXPECT_FALSE(p.camCri);
    EXPECT_FALSE(p.hKal || p.hKalTot || p.wKalOK);
    EXPECT_FALSE(w->Abierta(Ventana::Avisos));
    EXPECT_FALSE(w->Calculando());
    // The failure must leave the window usable, with its menu enabled and no override cursor.
    EXPECT_TRUE(w->menuBar()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(w->Mnu_Resul->menuAction()->isVisible());
}

} // namespace
} // namespace zuv::pruebas
