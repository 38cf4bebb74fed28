// "zuv RUTA.ZUV" y el cerrojo que impide abrir un proyecto en dos zuv a la vez: la ruta de los
// argumentos, dos ventanas principales en este proceso y un zuv de verdad en otro.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "app/ordenes_archivo.h"
#include "app/proyecto_en_uso.h"
#include "tests/app/principal_prueba.h"

namespace zuv::pruebas {
namespace {

namespace fs = std::filesystem;

struct CasoArgumentos {
    QStringList argumentos;
    std::optional<QString> ruta;
};

TEST(ProyectoDeArgumentos, ElPrimeroQueNoEsOpcion) {
    const CasoArgumentos casos[] = {
        {{"zuv"}, std::nullopt},
        {{"zuv", "P.ZUV"}, "P.ZUV"},
        {{"zuv", "/datos/Red uno.zuv", "otro.zuv"}, "/datos/Red uno.zuv"},
        {{"zuv", "-style", "P.ZUV"}, "P.ZUV"},
        {{"zuv", "", "P.ZUV"}, "P.ZUV"},
        {{"zuv", "--", "-raro.zuv"}, "-raro.zuv"},
        {{"zuv", "--"}, std::nullopt},
        {{"zuv", "--opcion"}, std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ProyectoDeArgumentos(c.argumentos), c.ruta) << c.argumentos.join(' ').toStdString();
}

// Dos zuv en este proceso: cada uno su ventana principal, su guion y su registro, con los cerrojos en
// la misma carpeta.
class PruebaProyectoEnUso : public PruebaPrincipal {
  protected:
    void SetUp() override {
        PruebaPrincipal::SetUp();
        fs::create_directories(carpeta / "cerrojos");
        fs::create_directories(carpeta / "Proyectos");
        for (const char* ext : {".zuv", ".MEN", ".TXT", ".HID"})
            fs::copy_file(fs::path(ZUV_PROYECTO_EJEMPLO).replace_extension(ext),
                          carpeta / (std::string("Proyectos/Ejemplo") + ext));
        ruta = QString::fromStdString(carpeta / "Proyectos/Ejemplo.zuv");
        fs::create_directories(carpeta / "otro");
        otra = std::make_unique<Principal>(d2, carpeta / "otro/", false);
        registro = std::make_unique<RegistroProyectoAbierto>(*w, Cerrojos());
        registro2 = std::make_unique<RegistroProyectoAbierto>(*otra, Cerrojos());
    }
    void TearDown() override {
        registro2.reset();
        registro.reset();
        otra.reset();
        PruebaPrincipal::TearDown();
    }
    QString Cerrojos() const { return QString::fromStdString(carpeta / "cerrojos"); }

    QString ruta;
    DialogosGuion d2;
    std::unique_ptr<Principal> otra;
    std::unique_ptr<RegistroProyectoAbierto> registro, registro2;
};

TEST_F(PruebaProyectoEnUso, ElSegundoDiceQueEstaAbiertoYNoLoAbre) {
    ASSERT_TRUE(AbreProyectoDeArgumento(*w, *registro, ruta));
    EXPECT_EQ(w->Caption(), "ZUV - " + ruta.toStdString());
    EXPECT_TRUE(d.mensajes.empty()) << d.mensajes[0].texto;

    // La misma ruta escrita de otra manera es el mismo proyecto.
    const QString otraForma = QString::fromStdString(carpeta / "Proyectos/../Proyectos/./Ejemplo.zuv");
    EXPECT_FALSE(AbreProyectoDeArgumento(*otra, *registro2, otraForma));
    EXPECT_EQ(otra->Caption(), "ZUV");
    ASSERT_EQ(d2.mensajes.size(), 1u);
    EXPECT_EQ(d2.mensajes[0].titulo, "ZUV");
    EXPECT_EQ(d2.mensajes[0].texto,
              "El proyecto " + ruta.toStdString() + " está abierto en otro ZUV (proceso " +
                  std::to_string(QCoreApplication::applicationPid()) +
                  ").\rCiérrelo allí antes de abrirlo aquí: los dos guardarían encima el uno del otro.");
    EXPECT_EQ(d2.mensajes[0].icono, Icono::Exclamacion);

    // Cerrado en el primero, el segundo lo abre.
    ArchivoCerrar(*w);
    EXPECT_EQ(w->Caption(), "ZUV");
    EXPECT_TRUE(AbreProyectoDeArgumento(*otra, *registro2, otraForma));
    EXPECT_EQ(otra->Caption(), "ZUV - " + ruta.toStdString());
}

TEST_F(PruebaProyectoEnUso, ElCerrojoSigueAlProyectoDeLaVentana) {
    ASSERT_TRUE(AbreProyectoDeArgumento(*w, *registro, ruta));
    // "Guardar como" deja libre el proyecto de antes y retiene el nuevo.
    const std::string copia = carpeta / "Proyectos/Copia.ZUV";
    d.ficheros.push_back(copia);
    ArchivoGuardarComo(*w);
    ASSERT_EQ(w->Caption(), "ZUV - " + copia);
    EXPECT_EQ(registro->Retenido().toStdString(), copia);
    EXPECT_EQ(registro2->ProcesoQueLoTiene(ruta), std::nullopt);
    EXPECT_EQ(registro2->ProcesoQueLoTiene(QString::fromStdString(copia)),
              QCoreApplication::applicationPid());

    // Abierto a pesar de todo con "Archivo > Abrir": se abre, pero se avisa al acabar la orden.
    EXPECT_TRUE(AbreProyectoEn(*otra, copia));
    EXPECT_TRUE(d2.mensajes.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(d2.mensajes.size(), 1u);
    EXPECT_EQ(d2.mensajes[0].texto, "El proyecto " + copia + " está abierto también en otro ZUV (proceso " +
                                        std::to_string(QCoreApplication::applicationPid()) +
                                        ").\rLo que se guarde en uno sustituirá lo guardado en el otro.");
    EXPECT_TRUE(registro2->Retenido().isEmpty());

    // Un proyecto nuevo no tiene fichero: no retiene nada.
    ArchivoNuevo(*w);
    EXPECT_TRUE(registro->Retenido().isEmpty());
    EXPECT_EQ(registro2->ProcesoQueLoTiene(QString::fromStdString(copia)), std::nullopt);
}

TEST_F(PruebaProyectoEnUso, UnProyectoQueNoSeLeeNoSeQuedaRetenido) {
    const QString falta = QString::fromStdString(carpeta / "Proyectos/NoEsta.zuv");
    EXPECT_FALSE(AbreProyectoDeArgumento(*w, *registro, falta));
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].texto, "No se encuentra el proyecto " + falta.toStdString() + ".");
    EXPECT_EQ(w->Caption(), "ZUV");

    // Uno que existe pero no se puede leer: lo dice el lector, y el cerrojo se suelta.
    const std::string roto = carpeta / "Proyectos/Roto.zuv";
    std::ofstream(roto) << "no es un proyecto";
    EXPECT_FALSE(AbreProyectoDeArgumento(*w, *registro, QString::fromStdString(roto)));
    EXPECT_EQ(d.mensajes.size(), 2u);
    EXPECT_EQ(w->Caption(), "ZUV");
    EXPECT_TRUE(registro->Retenido().isEmpty());
    EXPECT_EQ(registro2->ProcesoQueLoTiene(QString::fromStdString(roto)), std::nullopt);
}

// Espera hasta que f() sea cierto (segundos como mucho).
template <class F> bool Espera(F f, int segundos) {
    for (int i = 0; i < segundos * 20; ++i) {
        if (f()) return true;
        QThread::msleep(50);
    }
    return f();
}

TEST_F(PruebaProyectoEnUso, UnZuvEnOtroProcesoRetieneElProyectoHastaQueMuere) {
    // El programa copiado a una carpeta suya, que así es su carpeta del programa.
    const fs::path programa = carpeta / "programa/zuv";
    fs::create_directories(programa.parent_path());
    fs::copy_file(ZUV_PROGRAMA, programa);
    QProcess zuv;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    entorno.insert(QStringLiteral("XDG_RUNTIME_DIR"), Cerrojos());
    // Su configuración aparte: ni lee ni escribe la del usuario que pasa las pruebas.
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(carpeta / "config"));
    fs::permissions(carpeta / "cerrojos", fs::perms::owner_all, fs::perm_options::replace);
    zuv.setProcessEnvironment(entorno);
    zuv.start(QString::fromStdString(programa.string()), {ruta});
    ASSERT_TRUE(zuv.waitForStarted(10000));
    // La presentación dura unos segundos antes de abrir el proyecto; con la máquina cargada, más.
    const bool retenido = Espera([&] { return registro->ProcesoQueLoTiene(ruta).has_value(); }, 90);
    if (!retenido) zuv.kill();
    ASSERT_TRUE(retenido) << zuv.readAllStandardError().toStdString();
    EXPECT_EQ(registro->ProcesoQueLoTiene(ruta), zuv.processId());
    EXPECT_FALSE(AbreProyectoDeArgumento(*w, *registro, ruta));
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_NE(d.mensajes[0].texto.find("(proceso " + std::to_string(zuv.processId()) + ")"),
              std::string::npos);

    // Muerto sin soltarlo (kill -9), su cerrojo no cuenta.
    ::kill(static_cast<pid_t>(zuv.processId()), SIGKILL);
    ASSERT_TRUE(zuv.waitForFinished(10000));
    EXPECT_TRUE(AbreProyectoDeArgumento(*w, *registro, ruta));
    EXPECT_EQ(w->Caption(), "ZUV - " + ruta.toStdString());
}

} // namespace
} // namespace zuv::pruebas
