// La secuencia del cálculo que comparten la orden "Cálculo" y zuv-calculo: qué avisa por los
// Dialogos de quien llama y cuándo, cuándo sella el registro del dimensionado, y que un catálogo
// que no se abre o un avisador que falla no dejan el proyecto a medias.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "nucleo/calculo/errores.h"
#include "nucleo/proyecto/intencion.h"
#include "nucleo/resultados/explicacion.h"
#include "nucleo/resultados/registro_dimensionado.h"
#include "nucleo/resultados/secuencia_calculo.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/dialogos_guion.h"
#include "tests/nucleo/calculo/ayuda_calculo.h"

namespace zuv {
namespace {

using pruebas::AvisadorAnota;
using pruebas::CarpetaTemporal;
using pruebas::Contenido;
using pruebas::DialogosGuion;

// Un colector de 2 a 1 con 1 ha de cuenca, en una carpeta del programa con el catálogo incluido.
Proyecto Colector(const CarpetaTemporal& carpeta) {
    Proyecto p = pruebas::RedDe({{2, 1}}, carpeta.Ruta());
    p.Superficie[1] = Valor(1.0f);
    std::filesystem::copy_file(pruebas::CatalogoModelo(), p.RutaCatalogo);
    return p;
}

// Lo que vio la orden en su paso entre el motor y los avisos.
struct Parada {
    int veces = 0;
    std::size_t avisosAntes = 0; // avisos ya mostrados cuando se llamó
};

PuestoCalculo Puesto(Avisador& avisador, DialogosGuion& d, RegistroDimensionado* registro, Parada& parada) {
    return {avisador, d, registro, [&d, &parada](const SecuenciaCalculo&) {
                ++parada.veces;
                parada.avisosAntes = d.mensajes.size();
            }};
}

std::vector<std::string> Titulos(const DialogosGuion& d) {
    std::vector<std::string> t;
    for (const auto& m : d.mensajes)
        t.push_back(m.titulo);
    return t;
}

TEST(SecuenciaCalculo, AvisosYRegistroSegunComoAcaba) {
    struct Caso {
        const char* nombre;
        std::function<void(Proyecto&)> prepara;
        const char* interrumpeEn; // línea de la ventana en que el usuario pulsa Escape, o nulo
        std::int16_t error;
        std::vector<std::string> avisos;
        bool sellado;
    };
    const Caso casos[] = {
        {"completo", [](Proyecto&) {}, nullptr, SinError, {}, true},
        {"abortado",
         [](Proyecto&) {},
         "-- Cálculo caudales pluviales:",
         ErrorInterrumpido,
         {"Cálculo Abortado:"},
         false},
        {"ninguna sección basta",
         [](Proyecto& p) { p.Superficie[1] = Valor(5000.0f); },
         nullptr,
         SinError,
         {"Resultados incorrectos:"},
         true},
        {"sin ramales", [](Proyecto& p) { p.DimensionaRamales(0); }, nullptr, ErrorSinRamales, {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CarpetaTemporal carpeta;
        Proyecto p = Colector(carpeta);
        c.prepara(p);
        AvisadorAnota avisador;
        if (c.interrumpeEn)
            avisador.interrumpeEn = [&c](const std::string& l) { return l == c.interrumpeEn; };
        DialogosGuion d;
        RegistroDimensionado registro;
        Parada parada;

        const SecuenciaCalculo s = CorreSecuenciaCalculo(p, Puesto(avisador, d, &registro, parada));

        EXPECT_TRUE(s.catalogoAbierto);
        EXPECT_EQ(s.fallo, "");
        EXPECT_EQ(s.calculo.error, c.error);
        EXPECT_EQ(Titulos(d), c.avisos);
        // La orden hace lo suyo (volcar la ventana, escribir el cierre) antes de cualquier aviso.
        EXPECT_EQ(parada.veces, 1);
        EXPECT_EQ(parada.avisosAntes, 0u);
        EXPECT_EQ(registro.Corresponde(p), c.sellado);
        EXPECT_EQ(p.hKalTot, c.error == SinError ? Verdadero : Falso);
        EXPECT_EQ(!Contenido(p.FicheroResultados).empty(), c.error == SinError);
    }
}

TEST(SecuenciaCalculo, CatalogoQueNoSeAbreNoCalculaNiAvisa) {
    CarpetaTemporal carpeta;
    Proyecto p = pruebas::RedDe({{2, 1}}, carpeta.Ruta());
    {
        std::FILE* f = std::fopen(p.RutaCatalogo.c_str(), "wb");
        std::fputs("no es una base de datos", f);
        std::fclose(f);
    }
    p.hKal = Falso;
    p.hKalTot = Verdadero;
    p.wKalOK = Verdadero;
    p.wSave = Verdadero;
    AvisadorAnota avisador;
    DialogosGuion d;
    Parada parada;

    const SecuenciaCalculo s = CorreSecuenciaCalculo(p, Puesto(avisador, d, nullptr, parada));

    EXPECT_FALSE(s.catalogoAbierto);
    EXPECT_NE(s.errorCatalogo.find(p.RutaCatalogo), std::string::npos) << s.errorCatalogo;
    EXPECT_EQ(s.fallo, "");
    // Cada orden cuenta el fallo con sus palabras: la secuencia no avisa ni llama a la orden.
    EXPECT_TRUE(d.mensajes.empty());
    EXPECT_EQ(parada.veces, 0);
    EXPECT_TRUE(avisador.lineas.empty());
    EXPECT_FALSE(ExisteFichero(p.FicheroMensajes));
    EXPECT_EQ(p.hKal, Falso);
    EXPECT_EQ(p.hKalTot, Verdadero);
    EXPECT_EQ(p.wKalOK, Verdadero);
    EXPECT_EQ(p.wSave, Verdadero);
}

// Un avisador que falla cada vez: también al anotar el fallo que el motor atiende.
class AvisadorQueFalla : public Avisador {
  public:
    void Anade(const std::string&) override { throw std::runtime_error("la ventana de avisos no responde"); }
    bool Interrumpido() override { return false; }
};

TEST(SecuenciaCalculo, FalloFueraDelMotorDejaElCalculoParado) {
    CarpetaTemporal carpeta;
    Proyecto p = Colector(carpeta);
    p.wKalOK = Verdadero;
    p.wSave = Verdadero;
    AvisadorQueFalla avisador;
    DialogosGuion d;
    RegistroDimensionado registro;
    Parada parada;

    SecuenciaCalculo s;
    ASSERT_NO_THROW(s = CorreSecuenciaCalculo(p, Puesto(avisador, d, &registro, parada)));

    EXPECT_TRUE(s.catalogoAbierto);
    EXPECT_EQ(s.fallo, "la ventana de avisos no responde");
    EXPECT_NE(s.calculo.error, SinError);
    EXPECT_EQ(parada.veces, 1);
    EXPECT_TRUE(d.mensajes.empty());
    EXPECT_FALSE(registro.Corresponde(p));
    EXPECT_EQ(p.hKal, Verdadero);
    EXPECT_EQ(p.hKalTot, Falso);
    EXPECT_EQ(p.wKalOK, Falso);
    EXPECT_EQ(p.wSave, Falso);
    const std::string registroMensajes = Contenido(p.FicheroMensajes);
    const std::string cierre = "PROCESO INTERRUMPIDO\r\n";
    ASSERT_GE(registroMensajes.size(), cierre.size());
    EXPECT_EQ(registroMensajes.substr(registroMensajes.size() - cierre.size()), cierre);
}

// Tras recortar la cuenca de 1,5 a 0,85 ha, el tamaño que eligió el primer cálculo se queda (ya no
// es 0) y la explicación dice que lo eligió un cálculo anterior; Redimensiona lo vuelve a elegir.
TEST(SecuenciaCalculo, RedimensionarTrasRecortarLaCuenca) {
    CarpetaTemporal carpeta;
    Proyecto p = Colector(carpeta);
    p.Superficie[1] = Valor(1.5f);
    p.Pendiente[1] = Valor(0.5f);
    AvisadorAnota avisador;
    DialogosGuion d;
    Parada parada;
    ASSERT_EQ(CorreSecuenciaCalculo(p, Puesto(avisador, d, nullptr, parada)).calculo.error, SinError);
    const double grande = p.Tamano[1].Numero();
    ASSERT_GT(grande, 0);
    EXPECT_TRUE(TamanoElegidoAntes(p, 1));

    p.Superficie[1] = Valor(0.85f);
    RegistroDimensionado registro;
    ASSERT_EQ(CorreSecuenciaCalculo(p, Puesto(avisador, d, &registro, parada)).calculo.error, SinError);
    EXPECT_EQ(p.Tamano[1].Numero(), grande);
    const std::string explicacion = TextoExplicacion(p, &registro);
    EXPECT_NE(explicacion.find("Tamaño elegido en un cálculo anterior y pendiente fija"), std::string::npos)
        << explicacion;
    EXPECT_EQ(explicacion.find("Tamaño y pendiente fijos."), std::string::npos);

    EXPECT_EQ(Redimensiona(p), 1u);
    ASSERT_EQ(CorreSecuenciaCalculo(p, Puesto(avisador, d, nullptr, parada)).calculo.error, SinError);
    EXPECT_LT(p.Tamano[1].Numero(), grande);

    // Un tamaño escrito por el usuario deja de ser a dimensionar.
    p.Tamano[1] = Valor(1.2);
    ASSERT_EQ(CorreSecuenciaCalculo(p, Puesto(avisador, d, nullptr, parada)).calculo.error, SinError);
    EXPECT_FALSE(TamanoElegidoAntes(p, 1));
    EXPECT_EQ(Redimensiona(p), 0u);
    EXPECT_EQ(p.Tamano[1].Numero(), 1.2);
}

// Con cotas el informe de la red es el mismo, byte a byte, y el anejo va detrás; sin cotas no hay anejo.
TEST(SecuenciaCalculo, AnejoDeCotasDetrasDelInforme) {
    CarpetaTemporal carpeta;
    Proyecto p = Colector(carpeta);
    AvisadorAnota avisador;
    DialogosGuion d;
    Parada parada;
    ASSERT_EQ(CorreSecuenciaCalculo(p, Puesto(avisador, d, nullptr, parada)).calculo.error, SinError);
    const std::string sin = Contenido(p.FicheroResultados);
    EXPECT_EQ(sin.find("ANEJO"), std::string::npos);

    CarpetaTemporal otra;
    Proyecto q = Colector(otra);
    q.Cotas.Terreno = {{1, 100.0}, {2, 101.5}};
    q.Cotas.SoleraDesague = 98.0;
    ASSERT_EQ(CorreSecuenciaCalculo(q, Puesto(avisador, d, nullptr, parada)).calculo.error, SinError);
    const std::string con = Contenido(q.FicheroResultados);
    ASSERT_GT(con.size(), sin.size());
    // La fecha y la hora de cada informe son las de su cálculo: pueden caer en segundos distintos.
    const auto sinFecha = [](std::string t) {
        const auto i = t.find("Fecha       :");
        if (i != std::string::npos) t.erase(i, t.find("\r\n", i) - i);
        return t;
    };
    EXPECT_EQ(sinFecha(con.substr(0, sin.size())), sinFecha(sin));
    EXPECT_EQ(con.substr(sin.size(), 44), "\r\nANEJO: COTAS, PROFUNDIDADES Y EXCAVACI\xD3N\r\n");
    EXPECT_TRUE(d.mensajes.empty());
}

} // namespace
} // namespace zuv
