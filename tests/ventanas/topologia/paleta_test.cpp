// El editor gráfico "Defición de la topología de la red" sobre la red pequeña 1 -> 2 -> 3 (vértices
// en (100, 50), (200, 50) y (300, 50)): apertura, vértices y su contador, ajuste, ramales con la
// banda elástica y la confirmación del borrado, cambio de número, datos de un ramal, deshacer y
// rehacer vistos en la rejilla, teclas, zoom, arrastre, punteros y entradas del menú.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include "tests/ventanas/topologia/paleta_prueba.h"

namespace zuv::pruebas {
namespace {

TEST_F(PruebaPaleta, AbreJuntoALaRejillaSinHerramientaYConLaRedEncuadrada) {
    AbreEditor();
    EXPECT_TRUE(w->Mnu_Dat_Gra->isChecked());
    EXPECT_EQ(Editor()->windowTitle(), QStringLiteral("Defición de la topología de la red"));
    EXPECT_EQ(Editor()->ModoEdicion(), Paleta::Ninguna);
    EXPECT_EQ(Red().UltimoNodo, 3);
    // Los consejos de los botones, que son también sus nombres para los lectores de pantalla.
    const char* consejos[] = {"Altas / Bajas  de vértices", "Altas / Bajas  de ramales",
                              "Cambiar el número de un vértice", "Datos de ramales"};
    for (int i = 1; i <= 4; ++i) {
        QAction* a = Editor()->Herramienta(i);
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(consejos[i - 1]));
        EXPECT_EQ(Editor()->Barra()->widgetForAction(a)->accessibleName(),
                  QString::fromUtf8(consejos[i - 1]));
        EXPECT_TRUE(a->isCheckable());
        EXPECT_FALSE(a->isChecked());
    }
    const std::pair<QAction*, const char*> botones[] = {{Editor()->Refrescar, "Refrescar"},
                                                        {Editor()->ZoomMenos, "Zoom -"},
                                                        {Editor()->ZoomMas, "Zoom +"},
                                                        {Editor()->EncuadreTotal, "Encuadre total"}};
    for (auto [a, consejo] : botones)
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(consejo));
    QComboBox* rotulos = Editor()->Rotulos();
    ASSERT_EQ(rotulos->count(), 12);
    EXPECT_EQ(rotulos->itemText(0), QStringLiteral("Sin rótulos"));
    EXPECT_EQ(rotulos->itemText(7), QStringLiteral("C. escorrentia ll. cortas"));
    EXPECT_FALSE(rotulos->isEditable());
    EXPECT_FALSE(Editor()->CajaNumero()->isVisibleTo(Editor()));
    EXPECT_FALSE(Editor()->EtiquetaNumero()->isVisibleTo(Editor()));
    EXPECT_FALSE(Editor()->Barra()->widgetForAction(Editor()->Aceptar)->isVisibleTo(Editor()));
    // Los tres vértices a la vista, con su disco negro, y las flechas en azul.
    const Rectangulo& v = Plano()->Vista();
    EXPECT_LT(v.XMin, 100);
    EXPECT_GT(v.XMax, 300);
    EXPECT_TRUE(Hay(100, 50, Negro));
    EXPECT_TRUE(Hay(150, 50, Azul));
    EXPECT_FALSE(Hay(150, 50, Negro));
    EXPECT_EQ(Color(150, 50 + 30 * Plano()->Unidad()), QColor(Qt::white));
}

TEST_F(PruebaPaleta, VerticesNumeradosDesdeElContadorQueLaBajaDevuelve) {
    AbreEditor();
    Editor()->EligeHerramienta(Paleta::Vertices);
    Clic(150, 80);
    EXPECT_EQ(Numeros(), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(Red().UltimoNodo, 4);
    EXPECT_EQ(Red().AccionDeshacer()->text(), QStringLiteral("Deshacer alta del vértice 4"));
    Clic(250, 80);
    EXPECT_EQ(Numeros().back(), 5);
    EXPECT_TRUE(w->P().camRed);
    // Quitar el 4 devuelve el contador a 5; el siguiente es el 6: el 4 no se vuelve a usar.
    Clic(150, 80);
    EXPECT_EQ(Numeros(), (std::vector<std::int32_t>{1, 2, 3, 5}));
    EXPECT_EQ(Red().UltimoNodo, 5);
    EXPECT_EQ(Red().AccionDeshacer()->text(), QStringLiteral("Deshacer baja del vértice 4"));
    Clic(120, 20);
    EXPECT_EQ(Numeros().back(), 6);
    // Un vértice que usan los ramales no se quita, y el clic no cuenta.
    Clic(200, 50);
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].titulo, "Borrar vértice");
    EXPECT_EQ(d.mensajes[0].texto, "Debe borrar los ramales asociados antes de borrar el vértice");
    EXPECT_EQ(d.mensajes[0].icono, Icono::Informacion);
    EXPECT_EQ(Numeros().size(), 5u);
    EXPECT_EQ(Red().UltimoNodo, 6);
    // Un clic junto a un vértice se ajusta a él y no pone otro encima.
    const double u = Plano()->Unidad();
    Clic(200 + 2 * u, 50 - 2 * u);
    EXPECT_EQ(d.mensajes.size(), 2u);
    EXPECT_EQ(Numeros().size(), 5u);
}

TEST_F(PruebaPaleta, ConLaHerramientaDeVerticesLaCruzSigueAlRatonYSeVaAlCambiar) {
    AbreEditor();
    const QImage sin = Plano()->Imagen();
    Editor()->EligeHerramienta(Paleta::Vertices);
    EXPECT_EQ(Plano()->cursor().shape(), Qt::CrossCursor);
    const double u = Plano()->Unidad();
    Mueve(150, 80);
    EXPECT_TRUE(Plano()->CruzCursor().visible);
    // Verde sobre el blanco, de lado a lado: arriba del todo y a la izquierda del todo.
    const QPoint centro = Pixel(150, 80);
    EXPECT_EQ(Plano()->Imagen().pixelColor(centro.x(), 0), QColor(0, 128, 0));
    EXPECT_EQ(Plano()->Imagen().pixelColor(0, centro.y()), QColor(0, 128, 0));
    Mueve(150 + 20 * u, 80);
    EXPECT_NE(Plano()->Imagen().pixelColor(centro.x(), 0), QColor(0, 128, 0));
    Editor()->EligeHerramienta(Paleta::Datos);
    EXPECT_FALSE(Plano()->CruzCursor().visible);
    EXPECT_EQ(Plano()->Imagen(), sin); // quitada en O exclusivo, sin redibujar
}

TEST_F(PruebaPaleta, DeshacerYRehacerUnaAltaYUnaBajaDevuelvenTambienElContador) {
    AbreEditor();
    Editor()->EligeHerramienta(Paleta::Vertices);
    const auto punto = Clic(150, 80);
    Clic(150, 80);
    EXPECT_EQ(Numeros().size(), 3u);
    EXPECT_EQ(Red().UltimoNodo, 4); // 4 + 1 por el clic - 1 por la baja
    Red().Pila().undo();            // la baja
    EXPECT_EQ(Numeros().back(), 4);
    EXPECT_EQ(Red().UltimoNodo, 4);
    Red().Pila().undo(); // el alta
    EXPECT_EQ(Numeros().size(), 3u);
    EXPECT_EQ(Red().UltimoNodo, 3);
    Red().Pila().redo();
    const auto v = Vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v.back().numero, 4);
    EXPECT_DOUBLE_EQ(v.back().x, punto.first); // donde se pulsó, sin redondear
    EXPECT_DOUBLE_EQ(v.back().y, punto.second);
    Red().Pila().undo();
    AtiendePendientes();
    EXPECT_FALSE(Hay(v.back().x, v.back().y, Negro)); // el plano se ha redibujado sin él
}

TEST_F(PruebaPaleta, UnVerticeNuevoSeAjustaALaXYALaYDeLosOtrosPorSeparado) {
    AbreEditor();
    Editor()->EligeHerramienta(Paleta::Vertices);
    const double u = Plano()->Unidad();
    Clic(200 + 3 * u, 50 + 40 * u);  // cerca de la x del 2
    Clic(250, 50 - 2.5 * u);         // cerca de la y de los tres
    Clic(250 + 20 * u, 50 + 20 * u); // lejos de todo
    const auto v = Vertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_DOUBLE_EQ(v[3].x, 200);
    EXPECT_NE(v[3].y, 50);
    EXPECT_DOUBLE_EQ(v[4].y, 50);
    EXPECT_GT(std::abs(v[5].x - 250), 10 * u);
    EXPECT_NE(v[5].y, 50);
}

TEST_F(PruebaPaleta, UnRamalDeDosClicsConSuBandaYElClicAlRevesOfreceBorrarlo) {
    AbreEditor();
    Editor()->EligeHerramienta(Paleta::Ramales);
    Clic(100, 50);
    EXPECT_TRUE(Editor()->RamalEnCurso());
    const QImage antes = Plano()->Imagen();
    // Dentro de la vista encuadrada a los tres vértices (y de 50 ± 50).
    Mueve(250, 90);
    EXPECT_NE(Plano()->Imagen(), antes); // la banda elástica
    Mueve(260, 100);
    // Sobre el blanco, la banda se ve en cian oscuro aunque se pinte en O exclusivo.
    EXPECT_TRUE(Hay(180, 75, CianOscuro));
    // Escape quita la banda (dibujada otra vez en O exclusivo) y deja el ramal.
    QTest::keyClick(Plano(), Qt::Key_Escape);
    EXPECT_FALSE(Editor()->RamalEnCurso());
    EXPECT_EQ(Plano()->Imagen(), antes);
    EXPECT_TRUE(d.mensajes.empty());

    Clic(100, 50);
    Clic(300, 50);
    EXPECT_FALSE(Editor()->RamalEnCurso());
    EXPECT_EQ(Ramales(), (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {2, 3}}));
    EXPECT_EQ(RamalesRejilla(),
              (std::vector<std::pair<QString, QString>>{{"1", "2"}, {"1", "3"}, {"2", "3"}}));
    EXPECT_TRUE(FilasTemporal()[1].campos[2].EsNulo()); // sin más datos
    EXPECT_EQ(Red().AccionDeshacer()->text(), QStringLiteral("Deshacer alta del ramal (1-3)"));
    EXPECT_TRUE(Hay(200, 50, Negro));

    // Del 3 al 1: el mismo ramal, que se ofrece borrar en el cuadro del ramal.
    std::string titulo;
    Contesta<datosramal>([&](datosramal& c) {
        titulo = c.windowTitle().toStdString();
        EXPECT_EQ(c.Caja(0)->text(), QStringLiteral("1"));
        EXPECT_EQ(c.Caja(1)->text(), QStringLiteral("3"));
        c.PulsaCancelar();
    });
    Clic(300, 50);
    Clic(100, 50);
    EXPECT_EQ(titulo, "Confirmación de eliminación de un ramal");
    EXPECT_EQ(Ramales().size(), 3u);
    EXPECT_EQ(Red().ConfirmarBorrado, 0);
    Contesta<datosramal>([](datosramal& c) { c.PulsaAceptar(); });
    Clic(300, 50);
    Clic(100, 50);
    EXPECT_EQ(Ramales(), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}));
    EXPECT_EQ(Modelo().NumFilas(), 2);
    EXPECT_EQ(Red().AccionDeshacer()->text(), QStringLiteral("Deshacer baja del ramal (1-3)"));
    Red().Pila().undo();
    EXPECT_EQ(Ramales().size(), 3u);
    EXPECT_EQ(Modelo().NumFilas(), 3);
}

TEST_F(PruebaPaleta, OtroClicEnElVerticeDePartidaDejaElRamalSinAvisoYCambiarDeHerramientaTambien) {
    AbreEditor();
    Editor()->EligeHerramienta(Paleta::Ramales);
    Clic(100, 50);
    Clic(100, 50);
    EXPECT_TRUE(d.mensajes.empty());
    EXPECT_FALSE(Editor()->RamalEnCurso());
    EXPECT_EQ(Ramales().size(), 2u);
    // Lejos de los vértices, con un ramal a medias, el clic no hace nada (ni arrastra).
    Clic(200, 50);
    const Rectangulo vista = Plano()->Vista();
    Clic(150, 100);
    EXPECT_TRUE(Editor()->RamalEnCurso());
    EXPECT_EQ(Plano()->Vista(), vista);
    Editor()->EligeHerramienta(Paleta::Vertices);
    EXPECT_FALSE(Editor()->RamalEnCurso());
    EXPECT_EQ(Ramales().size(), 2u);
    EXPECT_EQ(Red().Pila().count(), 0);
    // Escape sin ramal a medias no cambia nada.
    const QImage antes = Plano()->Imagen();
    QTest::keyClick(Plano(), Qt::Key_Escape);
    EXPECT_EQ(Plano()->Imagen(), antes);
}

TEST_F(PruebaPaleta, CambiarElNumeroDeUnVerticeCambiaSusRamalesYSeDeshace) {
    AbreEditor();
    // Un vértice 4 con un ramal que llega a él y otro de él a sí mismo (de un fichero antiguo).
    InsertaNodo(Red().Db(), {0, 4, 300, 150});
    FilaRamal r;
    r.campos.fill(Valor::Nulo());
    r.campos[ColDesde] = Valor(std::int16_t{3});
    r.campos[ColHasta] = Valor(std::int16_t{4});
    InsertaFilaTemporal(Red().Db(), r);
    r.campos[ColDesde] = Valor(std::int16_t{4});
    InsertaFilaTemporal(Red().Db(), r);
    Red().Relee();
    Editor()->PulsaRefrescar();

    Editor()->EligeHerramienta(Paleta::Numero);
    Clic(300, 150);
    ASSERT_TRUE(Editor()->Renumerando());
    EXPECT_TRUE(Editor()->CajaNumero()->isVisibleTo(Editor()));
    EXPECT_TRUE(Editor()->EtiquetaNumero()->isVisibleTo(Editor()));
    EXPECT_EQ(Editor()->EtiquetaNumero()->text(), QStringLiteral("Número:"));
    EXPECT_EQ(Editor()->CajaNumero()->text(), QStringLiteral("4"));
    EXPECT_EQ(Editor()->CajaNumero()->maxLength(), 5);
    EXPECT_TRUE(Editor()->CajaNumero()->font().bold());
    EXPECT_FALSE(Editor()->Herramienta(1)->isEnabled());
    EXPECT_FALSE(Editor()->EncuadreTotal->isEnabled());
    EXPECT_FALSE(Plano()->isEnabled());
    Editor()->CajaNumero()->selectAll();
    QTest::keyClicks(Editor()->CajaNumero(), QStringLiteral("9"));
    QTest::keyClick(Editor()->CajaNumero(), Qt::Key_Return);
    EXPECT_FALSE(Editor()->Renumerando());
    EXPECT_TRUE(Editor()->Herramienta(1)->isEnabled());
    EXPECT_TRUE(Plano()->isEnabled());
    EXPECT_TRUE(Editor()->CajaNumero()->text().isEmpty());
    EXPECT_EQ(Numeros(), (std::vector<std::int32_t>{1, 2, 3, 9}));
    EXPECT_EQ(Ramales(), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 9}, {9, 4}}));
    EXPECT_EQ(RamalesRejilla(),
              (std::vector<std::pair<QString, QString>>{{"1", "2"}, {"2", "3"}, {"3", "9"}, {"9", "4"}}));
    EXPECT_EQ(Red().AccionDeshacer()->text(), QStringLiteral("Deshacer cambio de número del vértice 4 a 9"));
    Red().Pila().undo();
    EXPECT_EQ(Numeros(), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(Ramales(), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 4}, {4, 4}}));
    Red().Pila().redo();
    EXPECT_EQ(Numeros().back(), 9);
    EXPECT_EQ(Red().UltimoNodo, 3); // el cambio de número no toca el contador
}

TEST_F(PruebaPaleta, ElNumeroNuevoSeRedondeaYSeRechazaFueraDeRangoOSiYaExiste) {
    ConSeparador coma(",");
    AbreEditor();
    Editor()->EligeHerramienta(Paleta::Numero);
    auto renumera = [&](double x, double y, const char* texto) {
        d.mensajes.clear();
        Clic(x, y);
        EXPECT_TRUE(Editor()->Renumerando()) << texto;
        Editor()->CajaNumero()->clear();
        QTest::keyClicks(Editor()->CajaNumero(), QString::fromUtf8(texto));
        Editor()->Aceptar->trigger();
        EXPECT_FALSE(Editor()->Renumerando()) << texto;
    };
    const struct {
        const char* texto;
        const char* titulo;
        const char* mensaje;
        Icono icono;
    } rechazos[] = {
        {"0", "Error.Fuera de Rango", "El número debe ser mayor que 0 y menor que 32000", Icono::Exclamacion},
        {"32000", "Error.Fuera de Rango", "El número debe ser mayor que 0 y menor que 32000",
         Icono::Exclamacion},
        {"-3", "Error.Fuera de Rango", "El número debe ser mayor que 0 y menor que 32000",
         Icono::Exclamacion},
        {"3", "Operación incorrecta:", "El número de nodo ya existe", Icono::Ninguno},
        {"1", "Operación incorrecta:", "El número de nodo ya existe", Icono::Ninguno},   // el suyo
        {"2,6", "Operación incorrecta:", "El número de nodo ya existe", Icono::Ninguno}, // es el 3
        {"abc", nullptr, nullptr, Icono::Ninguno},
        {"", nullptr, nullptr, Icono::Ninguno},
    };
    for (const auto& r : rechazos) {
        renumera(100, 50, r.texto);
        if (r.titulo) {
            ASSERT_EQ(d.mensajes.size(), 1u) << r.texto;
            EXPECT_EQ(d.mensajes[0].titulo, r.titulo);
            EXPECT_EQ(d.mensajes[0].texto, r.mensaje);
            EXPECT_EQ(d.mensajes[0].icono, r.icono);
        } else {
            EXPECT_TRUE(d.mensajes.empty()) << r.texto;
        }
        EXPECT_EQ(Numeros(), (std::vector<std::int32_t>{1, 2, 3})) << r.texto;
    }
    EXPECT_EQ(Red().Pila().count(), 0);
    // Medios al par: 2,5 da 2 y 2,6 da 3 (una vez libres).
    renumera(200, 50, "7");
    renumera(300, 50, "8");
    renumera(100, 50, "2,5");
    EXPECT_EQ(Numeros(), (std::vector<std::int32_t>{2, 7, 8}));
    renumera(300, 50, "2.6"); // el punto se escribe como la coma
    EXPECT_EQ(Numeros(), (std::vector<std::int32_t>{2, 7, 3}));
    // "Cancelar" no cambia nada.
    Clic(100, 50);
    Editor()->Cancelar->trigger();
    EXPECT_FALSE(Editor()->Renumerando());
    EXPECT_EQ(Numeros(), (std::vector<std::int32_t>{2, 7, 3}));
}

TEST_F(PruebaPaleta, DatosDeUnRamalPulsadoYArrastreLejosDeLosRamales) {
    ConSeparador coma(",");
    AbreEditor();
    Editor()->EligeHerramienta(Paleta::Datos);
    EXPECT_EQ(Plano()->cursor().shape(), Qt::ArrowCursor);
    std::string titulo;
    Contesta<datosramal>([&](datosramal& c) {
        titulo = c.windowTitle().toStdString();
        EXPECT_EQ(c.Caja(0)->text(), QStringLiteral("1"));
        c.Caja(2)->setText(QStringLiteral("140"));
        c.PulsaAceptar();
    });
    Clic(150, 50 + 10 * Plano()->Unidad());
    EXPECT_EQ(titulo, "Datos asociados al ramal");
    EXPECT_EQ(Celda(0, 2), QStringLiteral("140"));
    EXPECT_EQ(Red().AccionDeshacer()->text(), QStringLiteral("Deshacer cambio de datos del ramal (1-2)"));

    // Lejos de todo ramal se arrastra la vista, con la flecha de cuatro puntas.
    const Rectangulo antes = Plano()->Vista();
    const QPoint desde = Pixel(150, 50 + 60 * Plano()->Unidad());
    QTest::mousePress(Plano(), Qt::LeftButton, {}, desde);
    EXPECT_TRUE(Plano()->Arrastrando());
    EXPECT_EQ(Plano()->cursor().shape(), Qt::SizeAllCursor);
    QTest::mouseMove(Plano(), desde + QPoint(40, 0));
    QTest::mouseRelease(Plano(), Qt::LeftButton, {}, desde + QPoint(40, 0));
    EXPECT_FALSE(Plano()->Arrastrando());
    EXPECT_EQ(Plano()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_NEAR(antes.XMin - Plano()->Vista().XMin, 40 / Plano()->T().Escala(), 1e-6);
    Editor()->EligeHerramienta(Paleta::Vertices);
    EXPECT_EQ(Plano()->cursor().shape(), Qt::CrossCursor);
}

TEST_F(PruebaPaleta, ElArrastreSoloRedibujaCuandoHaPasadoLoQueTardoElAnterior) {
    AbreEditor();
    double reloj = 100;
    Plano()->Reloj = [&] { return reloj; };
    const QPoint desde = Pixel(150, 100);
    QTest::mousePress(Plano(), Qt::LeftButton, {}, desde);
    // Cada redibujo "tarda" 5 ms en el reloj de la prueba.
    int redibujos = 0;
    Plano()->AlRedibujar = [&] {
        ++redibujos;
        reloj += 0.005;
    };
    QTest::mouseMove(Plano(), desde + QPoint(10, 0));
    EXPECT_EQ(redibujos, 1);
    QTest::mouseMove(Plano(), desde + QPoint(20, 0)); // antes de 5 ms más: nada
    EXPECT_EQ(redibujos, 1);
    reloj += 0.005;
    QTest::mouseMove(Plano(), desde + QPoint(30, 0));
    EXPECT_EQ(redibujos, 2);
    // Durante el arrastre sólo se ven los vértices; al soltar vuelve todo.
    EXPECT_FALSE(Hay(150, 50, Azul));
    EXPECT_TRUE(Hay(200, 50, Negro));
    QTest::mouseRelease(Plano(), Qt::LeftButton, {}, desde + QPoint(30, 0));
    EXPECT_EQ(redibujos, 3);
    EXPECT_TRUE(Hay(150, 50, Azul));
}

TEST_F(PruebaPaleta, TeclasDeLaVistaZoomYEncuadre) {
    AbreEditor();
    Plano()->setFocus();
    // Cambiar el tamaño de la ventana sólo hace crecer la vista: se parte del encuadre.
    Editor()->EncuadreTotal->trigger();
    const Rectangulo v = Plano()->Vista();
    QTest::keyClick(Plano(), Qt::Key_Left);
    EXPECT_NEAR(Plano()->Vista().XMin, v.XMin + v.Ancho() / 6, 1e-9);
    QTest::keyClick(Plano(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_LT(Plano()->Vista().Ancho(), v.Ancho());
    QTest::keyClick(Plano(), Qt::Key_Home);
    EXPECT_EQ(Plano()->Vista(), v);
    // Los botones: el zoom (100 como poco) y después la proporción de la zona de dibujo.
    const double ancho = Plano()->width(), alto = Plano()->height();
    Editor()->ZoomMas->trigger();
    const Rectangulo cerca = NormalizaVista(Zoom(v, 0.8), ancho, alto);
    EXPECT_EQ(Plano()->Vista(), cerca);
    EXPECT_LT(cerca.Ancho(), v.Ancho());
    Editor()->ZoomMenos->trigger();
    EXPECT_EQ(Plano()->Vista(), NormalizaVista(Zoom(cerca, 1.2), ancho, alto));
    Editor()->EncuadreTotal->trigger();
    EXPECT_EQ(Plano()->Vista(), v);
    // Con menos de dos vértices contados los botones de zoom no hacen nada.
    Red().UltimoNodo = 1;
    Editor()->ZoomMas->trigger();
    EXPECT_EQ(Plano()->Vista(), v);
}

TEST_F(PruebaPaleta, CtrlZYCtrlYEnElPlanoDeshacenYRehacenTambienEnLaRejilla) {
    AbreEditor();
    Editor()->EligeHerramienta(Paleta::Ramales);
    Clic(100, 50);
    Clic(300, 50);
    EXPECT_EQ(Modelo().NumFilas(), 3);
    Plano()->setFocus();
    QTest::keyClick(Plano(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Modelo().NumFilas(), 2);
    EXPECT_EQ(Ramales().size(), 2u);
    AtiendePendientes();
    EXPECT_FALSE(Hay(200, 50 - 2 * Plano()->Unidad(), Azul)); // la flecha se ha ido del plano
    QTest::keyClick(Plano(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Modelo().NumFilas(), 3);
    // Y lo que se escribe en la rejilla se deshace también desde el plano.
    Escribe(0, 2, QStringLiteral("99"));
    Plano()->setFocus();
    QTest::keyClick(Plano(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Celda(0, 2), QStringLiteral("120"));
}

TEST_F(PruebaPaleta, LosRotulosDelSelectorSeDibujanEnRojo) {
    ConSeparador coma(",");
    AbreEditor();
    const QImage sin = Plano()->Imagen();
    Editor()->EligeRotulo(1);
    EXPECT_EQ(Editor()->OpcionRotulo(), 1);
    EXPECT_EQ(Editor()->Red().ramales[0].rotulo, "120");
    const QImage con = Plano()->Imagen();
    EXPECT_NE(con, sin);
    int rojos = 0;
    for (int y = 0; y < con.height(); ++y)
        for (int x = 0; x < con.width(); ++x)
            if (con.pixelColor(x, y).red() > 200 && con.pixelColor(x, y).blue() < 80) ++rojos;
    EXPECT_GT(rojos, 10);
    Editor()->EligeRotulo(4);
    EXPECT_EQ(Editor()->Red().ramales[0].rotulo, "0,50");
}

TEST_F(PruebaPaleta, ElRotuloElegidoSeGuardaAlCerrarYAbrirElEditor) {
    ConSeparador coma(",");
    AbreEditor();
    // Elegido en el selector, como el usuario.
    Editor()->Rotulos()->setCurrentIndex(4);
    emit Editor()->Rotulos()->activated(4);
    Pulsa(w->Mnu_Dat_Gra); // lo trae delante de la rejilla
    ASSERT_TRUE(w->Abierta(Ventana::Paleta));
    Pulsa(w->Mnu_Dat_Gra); // y cierra el editor
    ASSERT_FALSE(w->Abierta(Ventana::Paleta));
    Pulsa(w->Mnu_Dat_Gra); // y lo abre otra vez
    ASSERT_TRUE(Editor());
    AtiendePendientes();
    EXPECT_EQ(Editor()->OpcionRotulo(), 4);
    EXPECT_EQ(Editor()->Rotulos()->currentIndex(), 4);
    EXPECT_EQ(Editor()->Red().ramales[0].rotulo, "0,50");
}

TEST_F(PruebaPaleta, LaEntradaDelEsquemaCierraSoloElEditorYCerrarLaRejillaLoCierra) {
    AbreEditor();
    // Abierto con la rejilla, queda detrás de ella: la entrada primero lo trae delante.
    Pulsa(w->Mnu_Dat_Gra);
    EXPECT_TRUE(w->Abierta(Ventana::Paleta));
    EXPECT_EQ(w->Area()->activeSubWindow(), Editor()->parentWidget());
    Pulsa(w->Mnu_Dat_Gra);
    EXPECT_FALSE(w->Abierta(Ventana::Paleta));
    EXPECT_FALSE(w->Mnu_Dat_Gra->isChecked());
    EXPECT_TRUE(w->Abierta(Ventana::Definicion));
    EXPECT_TRUE(w->Mnu_Dat_Red->isChecked());
    // Los cambios de la rejilla siguen contando al volver a abrir el editor.
    Escribe(0, 2, QStringLiteral("99"));
    Pulsa(w->Mnu_Dat_Gra);
    ASSERT_TRUE(Editor());
    EXPECT_TRUE(w->Mnu_Dat_Gra->isChecked());
    EXPECT_TRUE(w->P().camRed);
    // Cerrar el editor por su caja tampoco cierra la rejilla.
    Editor()->parentWidget()->close();
    AtiendePendientes();
    EXPECT_FALSE(w->Mnu_Dat_Gra->isChecked());
    EXPECT_TRUE(w->Abierta(Ventana::Definicion));
    Pulsa(w->Mnu_Dat_Gra);
    Pulsa(Rejilla()->BotonAceptar());
    EXPECT_FALSE(w->Abierta(Ventana::Paleta));
    EXPECT_FALSE(w->Mnu_Dat_Gra->isChecked());
    EXPECT_EQ(w->P().Longitud[1].Numero(), 99);
}

} // namespace
} // namespace zuv::pruebas
