// Principal: arranque, árbol de menús, conmutadores de ventanas, menú de resultados, avisos.
#include <QAccessible>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QTextBrowser>
#include <fstream>

#include "nucleo/base/numeros.h"
#include "tests/app/principal_prueba.h"
#include "ventanas/base/ayuda.h"

namespace zuv::pruebas {
namespace {

using E = EstadoEntrada;

TEST_F(PruebaPrincipal, ArrancaConSoloArchivoUtilidadesYAyuda) {
    EXPECT_EQ(w->Caption(), "ZUV");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ZUV"));
    // Estado reads the flags of each action itself, not of the menu that holds it. That is why the
    // Mnu_Dat_ entries are expected visible and active while Mnu_Datos, their own menu, is hidden.
    const struct {
        QAction* entrada;
        EstadoEntrada esperado;
    } tabla[] = {
        {w->Mnu_Archivo->menuAction(), E{true, true, false}},
        {w->Mnu_Arc_Nuevo, E{true, true, false}},
        {w->Mnu_Arc_Abrir, E{true, true, false}},
        {w->Mnu_Arc_Cerrar, E{false, false, false}},
        {w->Mnu_Arc_Guardar, E{false, false, false}},
        {w->Mnu_Arc_Como, E{false, false, false}},
        {w->Mnu_Arc_ImpRed, E{true, true, false}},
        {w->Mnu_Arc_ExpRed, E{false, false, false}},
        {w->Mnu_Arc_ExpSwmm, E{false, false, false}},
        {w->Mnu_Arc_Conf, E{true, true, false}},
        {w->Mnu_Arc_Salir, E{true, true, false}},
        {w->Mnu_Datos->menuAction(), E{false, false, false}},
        {w->Mnu_Dat_Gene, E{true, true, false}},
        {w->Mnu_Dat_Red, E{true, true, false}},
        {w->Mnu_Dat_Comp, E{true, true, false}},
        {w->Mnu_Dat_Defe, E{true, true, false}},
        {w->Mnu_Dat_Gra, E{true, true, false}},
        {w->Mnu_Calculo, E{false, false, false}},
        {w->Mnu_Resul->menuAction(), E{false, false, false}},
        {w->Mnu_Res_Exp, E{false, false, false}},
        {w->Mnu_Util->menuAction(), E{true, true, false}},
        {w->Mnu_Ventana->menuAction(), E{false, false, false}},
        {w->Mnu_Ayuda->menuAction(), E{true, true, false}},
    };
    // Qt da por desactivada toda entrada oculta.
    for (const auto& fila : tabla)
        EXPECT_EQ(Estado(fila.entrada), fila.esperado) << fila.entrada->objectName().toStdString();
    // A fresh start counts as saved, so wSave begins true although no project has been opened.
    EXPECT_TRUE(w->P().wSave);
    EXPECT_EQ(w->P().Reducida, 0);
    // The comparison is exact, including the three trailing blanks.
    EXPECT_EQ(w->P().Edicion, "MOLK   ");
    EXPECT_EQ(w->P().DirAplicacion, carpeta.Ruta());
    // Ruta() already ends in its separator, so folder and file names are appended to it directly.
    EXPECT_EQ(w->P().DirProyectos, carpeta.Ruta() + "Proyectos/");
    EXPECT_EQ(w->P().RutaCatalogo, carpeta.Ruta() + "Catalogo.mdb");
    // SeparadorDecimal is shared state outside Principal, so it is compared with a fresh reading
    // of the regional setting instead of a fixed character, which would tie the test to one
    // machine's locale.
    EXPECT_EQ(SeparadorDecimal, LeeSeparadorDecimalRegional());
}

TEST_F(PruebaPrincipal, MenusConSusTitulosTeclasYNombresAccesibles) {
    const struct {
        QAction* entrada;
        const char* titulo;
        const char* nombre;
    } tabla[] = {
        {w->Mnu_Archivo->menuAction(), "&Archivo", "Mnu_Archivo"},
        {w->Mnu_Arc_Nuevo, "&Nuevo", "Mnu_Arc_Nuevo"},
        {w->Mnu_Arc_Abrir, "&Abrir", "Mnu_Arc_Abrir"},
        {w->Mnu_Arc_Cerrar, "Cerrar", "Mnu_Arc_Cerrar"},
        {w->Mnu_Arc_Guardar, "&Guardar", "Mnu_Arc_Guardar"},
        {w->Mnu_Arc_Como, "Guardar c&omo", "Mnu_Arc_Como"},
        {w->Mnu_Arc_ImpRed, "Importar red...", "Mnu_Arc_ImpRed"},
        {w->Mnu_Arc_ExpRed, "Exportar red...", "Mnu_Arc_ExpRed"},
        {w->Mnu_Arc_ExpSwmm, "Exportar a SWMM...", "Mnu_Arc_ExpSwmm"},
        {w->Mnu_Arc_Conf, "Configurar Impresora", "Mnu_Arc_Conf"},
        {w->Mnu_Arc_Salir, "&Salir", "Mnu_Arc_Salir"},
        {w->Mnu_Datos->menuAction(), "&Datos", "Mnu_Datos"},
        {w->Mnu_Dat_Gene, "Datos Generales", "Mnu_Dat_Gene"},
        {w->Mnu_Dat_Red, "Datos ramales y subcuencas", "Mnu_Dat_Red"},
        {w->Mnu_Dat_Comp, "Criterios", "Mnu_Dat_Comp"},
        {w->Mnu_Dat_Defe, "Valores por Defecto", "Mnu_Dat_Defe"},
        {w->Mnu_Dat_Gra, "Esquema gráfico de la red", "Mnu_Dat_Gra"},
        {w->Mnu_Calculo, "Cálculo", "Mnu_Calculo"},
        {w->Mnu_Resul->menuAction(), "Resultados", "Mnu_Resul"},
        {w->Mnu_Res_Men, "Mensajes", "Mnu_Res_Men"},
        {w->Mnu_Res_Res, "Resultados", "Mnu_Res_Res"},
        {w->Mnu_Res_Tab, "Tabla", "Mnu_Res_Tab"},
        {w->Mnu_Res_Gra, "Gráficos", "Mnu_Res_Gra"},
        {w->Mnu_Res_Exp, "Exportar resultados", "Mnu_Res_Exp"},
        {w->Mnu_Res_Hid, "Hidrogramas", "Mnu_Res_Hid"},
        {w->Mnu_Res_Per, "Perfil longitudinal", "Mnu_Res_Per"},
        {w->Mnu_Util->menuAction(), "&Utilidades", "Mnu_Util"},
        {w->Mnu_Catalogo, "Ca&tálogo", "Mnu_Catalogo"},
        {w->Mnu_Util_Dim, "Dimensionamiento de un Colector", "Mnu_Util_Dim"},
        {w->Mnu_Ventana->menuAction(), "Ventana", "Mnu_Ventana"},
        {w->Mnu_Ventana_cascada, "Cascada", "Mnu_Ventana_cascada"},
        {w->Mnu_Ventana_mosaico, "Mosaico", "Mnu_Ventana_mosaico"},
        {w->Mnu_Ayuda->menuAction(), "A&yuda", "Mnu_Ayuda"},
        {w->Mnu_Ayu_Acerca, "Acerca de...", "Mnu_Ayu_Acerca"},
        {w->Mnu_Ayu_Ayu, "Ayuda", "Mnu_Ayu_Ayu"},
    };
    // Titles go through fromUtf8 because several carry accents, such as "Cálculo"; the object
    // names are plain ASCII, so fromLatin1 is enough.
    for (const auto& fila : tabla) {
        EXPECT_EQ(fila.entrada->text(), QString::fromUtf8(fila.titulo));
        EXPECT_EQ(fila.entrada->objectName(), QString::fromLatin1(fila.nombre));
    }
    // Orden del menú "&Archivo", separadores incluidos.
    QStringList orden;
    // Turning each separator into "-" lets one list comparison fix the grouping as well as the
    // order. An entry added, moved or put in another group makes it fail, and "Abrir &reciente",
    // absent from the table above, is covered here.
    for (QAction* a : w->Mnu_Archivo->actions())
        orden << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // Las entradas del intercambio de la red van en su propio grupo, sin mover las demás.
    EXPECT_EQ(orden, (QStringList{"&Nuevo", "&Abrir", "Abrir &reciente", "Cerrar", "&Guardar",
                                  "Guardar c&omo", "-", "Importar red...", "Exportar red...",
                                  "Exportar a SWMM...", "-", "Configurar Impresora", "-", "&Salir"}));
    // "Resultados": las entradas de siempre en su orden y, tras una separación, las vistas añadidas.
    orden.clear();
    for (QAction* a : w->Mnu_Resul->actions())
        orden << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(orden, (QStringList{"Mensajes", "Resultados", "Tabla", "Gráficos", "Exportar resultados", "-",
                                  "Hidrogramas", "Perfil longitudinal"}));
    EXPECT_TRUE(w->Mnu_Res_Hid->isCheckable() && w->Mnu_Res_Per->isCheckable());
    EXPECT_EQ(w->Mnu_Res_Sep->objectName(), QStringLiteral("Mnu_Res_Sep"));
    // El nombre accesible de cada entrada es su título sin "&".
    w->show();
    w->MuestraMenusProyecto(true, true);
    // Each action's title, stripped of "&", is looked for among the names the menu exposes to
    // assistive tools. The search goes over all the children, so it does not depend on their
    // order.
    for (QAction* a : w->Mnu_Datos->actions()) {
        // Qt's accessibility cache owns this interface; the test must not delete it.
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w->Mnu_Datos);
        // A null interface has to stop the test here, because the search below dereferences it.
        ASSERT_TRUE(i);
        bool hallada = false;
        for (int k = 0; k < i->childCount(); ++k)
            if (i->child(k)->text(QAccessible::Name) == QString(a->text()).remove('&')) hallada = true;
        EXPECT_TRUE(hallada) << a->text().toStdString();
    }
    EXPECT_EQ(w->Mnu_Archivo->accessibleName(), QStringLiteral("Archivo"));
}

TEST_F(PruebaPrincipal, VariablesDeEstadoAlArrancar) {
    // The text shows the folder without its final separator, so the last character of Ruta() is
    // dropped: "/tmp/x/" becomes "/tmp/x".
    const std::string dir = carpeta.Ruta().substr(0, carpeta.Ruta().size() - 1);
    // Lines are separated by "\r", not "\n", and the blanks that pad the names count, as in "hKal
    // :no". At start only wSave reads "si"; the calculation and change flags all read "no".
    EXPECT_EQ(w->TextoVariablesEstado(),
              "Directorio aplicación:\r" + dir +
                  "\r\rwSave : si\r\rwKalOK:no\rhKalTot:no\rhKal  :no\r\r"
                  "camGen:no\rcamRed:no\rcamCri:no\rcamDfto:no\r\rcamDatProy:no\r\r"
                  "Reducida: 0\r");
    // Doble clic en el fondo vacío: el cuadro con ese texto.
    w->show();
    // The window must be shown first so that the viewport is laid out and can take the click. No
    // subwindow is open, so the point (20, 20) falls on the bare background.
    QTest::mouseDClick(w->Area()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].titulo, "Variables de estado");
    EXPECT_EQ(d.mensajes[0].botones, Botones::Aceptar);
    // The text is built again here, so this holds only if showing the box changes none of the
    // flags it lists.
    EXPECT_EQ(d.mensajes[0].texto, w->TextoVariablesEstado());
}

TEST_F(PruebaPrincipal, EntradasDeDatosAbrenYCierranSusVentanas) {
    RegistraVentanasDatos();
    w->MuestraMenusProyecto(true, false);

    // "Datos ramales y subcuencas" abre la rejilla y después el esquema, y marca las dos entradas.
    Pulsa(w->Mnu_Dat_Red);
    // Comparing the whole diary checks the order and also that no other window was opened or
    // closed.
    EXPECT_EQ(diario, (std::vector<std::string>{"abre Definicion", "abre Paleta"}));
    EXPECT_TRUE(w->Mnu_Dat_Red->isChecked());
    EXPECT_TRUE(w->Mnu_Dat_Gra->isChecked());
    // "Esquema gráfico de la red" marcada cierra sólo el esquema.
    diario.clear();
    Pulsa(w->Mnu_Dat_Gra);
    EXPECT_EQ(diario, (std::vector<std::string>{"cierra Paleta"}));
    EXPECT_TRUE(w->Mnu_Dat_Red->isChecked());
    EXPECT_FALSE(w->Mnu_Dat_Gra->isChecked());
    // Sin marcar, vuelve a abrir el esquema (la rejilla ya estaba).
    diario.clear();
    Pulsa(w->Mnu_Dat_Gra);
    EXPECT_EQ(diario, (std::vector<std::string>{"abre Paleta"}));
    // "Datos ramales y subcuencas" marcada cierra las dos.
    diario.clear();
    Pulsa(w->Mnu_Dat_Red);
    EXPECT_EQ(diario, (std::vector<std::string>{"cierra Definicion", "cierra Paleta"}));
    EXPECT_FALSE(w->Mnu_Dat_Red->isChecked());
    EXPECT_FALSE(w->Mnu_Dat_Gra->isChecked());

    const struct {
        QAction* entrada;
        Ventana ventana;
    } simples[] = {{w->Mnu_Dat_Gene, Ventana::Generales},
                   {w->Mnu_Dat_Comp, Ventana::Criterios},
                   {w->Mnu_Dat_Defe, Ventana::ValoresDefecto}};
    // For each entry the sequence is open by menu, close from the window itself, open by menu,
    // close by menu.
    for (const auto& s : simples) {
        Pulsa(s.entrada);
        EXPECT_TRUE(w->Abierta(s.ventana));
        EXPECT_TRUE(s.entrada->isChecked());
        // La ventana que se cierra sola quita la marca de su entrada.
        datos[s.ventana]->CierraSola();
        EXPECT_FALSE(s.entrada->isChecked());
        // These two presses show that the window closing by itself left no stale state. If it
        // still counted as open, the first press would close it, the second would reopen it, and
        // both checks below would fail.
        Pulsa(s.entrada);
        Pulsa(s.entrada);
        EXPECT_FALSE(w->Abierta(s.ventana));
        EXPECT_FALSE(s.entrada->isChecked());
    }
}

// Quien elige la entrada (el teclado, o un lector de pantalla por la acción "Press", que espera
// respuesta) recupera el control antes de que la orden abra su cuadro modal: la orden corre al
// volver al bucle de eventos, y la marca no se mueve hasta entonces.
TEST_F(PruebaPrincipal, LaEntradaRespondeAntesDeQueLaOrdenAbraSuCuadro) {
    w->MuestraMenusProyecto(true, true);
    // 11000 x 8000 is under both limits of the small screen notice, 12000 and 9000, so "Tabla" has
    // a message to give.
    w->Sistema = [] { return QSizeF(11000, 8000); };
    w->P().wSave = Falso; // para que "Cerrar" pregunte
    // Each row needs a message to appear: no calculation has been done, there is no help file in
    // the folder, and the project has unsaved changes. Only the two entries that open a results
    // window end up checked.
    const struct {
        QAction* entrada;
        std::string titulo;
        bool marcadaDespues;
    } casos[] = {
        {w->Mnu_Calculo, "CALCULO:", false},
        {w->Mnu_Res_Res, "OBSERVACION SOBRE LOS RESULTADOS DISPONIBLES:", true},
        {w->Mnu_Res_Tab, "ZUV", true}, // la comprobación de la pantalla
        {w->Mnu_Ayu_Ayu, "ZUV", false},
        {w->Mnu_Arc_Cerrar, "CERRAR:", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada->objectName().toStdString());
        // The messages are cleared for each case, because an empty list right after trigger() is
        // the proof that the order has not run yet.
        d.mensajes.clear();
        d.respuestas = {Respuesta::No, Respuesta::Cancelar};
        // trigger() is called directly to stop between the choice and the order. Handling the
        // pending events at this point would hide the interval that the next two checks look at.
        c.entrada->trigger();
        EXPECT_TRUE(d.mensajes.empty());
        EXPECT_FALSE(c.entrada->isChecked());
        AtiendePendientes();
        ASSERT_FALSE(d.mensajes.empty());
        // Only the first message is compared, since an entry may give more than one: "Tabla" gives
        // the screen notice and, with no calculation done, also has the observation on the results
        // to make.
        EXPECT_EQ(d.mensajes.front().titulo, c.titulo);
        EXPECT_EQ(c.entrada->isChecked(), c.marcadaDespues);
    }
}

TEST_F(PruebaPrincipal, DosClicsSeguidosAbrenYCierranLaVentana) {
    RegistraVentanasDatos();
    w->MuestraMenusProyecto(true, false);
    for (QAction* a : {w->Mnu_Dat_Gene, w->Mnu_Dat_Comp, w->Mnu_Dat_Defe}) {
        SCOPED_TRACE(a->objectName().toStdString());
        diario.clear();
        // Both triggers are issued before any pending event is handled, so the direction must be
        // decided when each order runs. If it were decided at the click, both would find the
        // window closed and neither would close it.
        a->trigger();
        a->trigger();
        AtiendePendientes();
        EXPECT_EQ(diario.size(), 2u);
        // The size check above does not stop the test, so this condition keeps the two indexed
        // reads within the diary.
        if (diario.size() == 2) {
            // rfind with position 0 can only match at the very beginning, so a result of 0 means
            // "starts with this word".
            EXPECT_EQ(diario[0].rfind("abre ", 0), 0u);
            EXPECT_EQ(diario[1].rfind("cierra ", 0), 0u);
        }
        EXPECT_FALSE(a->isChecked());
    }
}

// This test registers no window of its own. The entry must still alternate its mark, and Abierta
// must agree with it after the first press.
TEST_F(PruebaPrincipal, SinVentanaRegistradaLaEntradaSoloMueveSuMarca) {
    w->MuestraMenusProyecto(true, false);
    Pulsa(w->Mnu_Dat_Comp);
    EXPECT_TRUE(w->Mnu_Dat_Comp->isChecked());
    EXPECT_TRUE(w->Abierta(Ventana::Criterios));
    Pulsa(w->Mnu_Dat_Comp);
    EXPECT_FALSE(w->Mnu_Dat_Comp->isChecked());
}

TEST_F(PruebaPrincipal, CierraVentanasDatosAceptandoGuardaEnSuOrden) {
    RegistraVentanasDatos();
    Proyecto& p = w->P();
    // Generales, Criterios and the two network windows are opened; ValoresDefecto stays closed on
    // purpose, to see how a window that was never opened is treated.
    w->AbreVentana(Ventana::Generales);
    w->AbreVentana(Ventana::Criterios);
    w->AbreVentanasRamales();
    // One change pending in Criterios on a project marked as saved. Accepting must move that
    // change to the project: camCri goes down, camDatProy goes up and wSave is lost.
    p.camCri = Verdadero;
    p.wSave = Verdadero;
    // Drops the "abre" lines, so that the diary holds just what the closing does.
    diario.clear();
    w->CierraVentanasDatosAceptando();
    // Rejilla (con su esquema), criterios, valores por defecto (cerrada: nada), generales.
    EXPECT_EQ(diario, (std::vector<std::string>{"cierra Definicion", "cierra Paleta", "cierra Criterios",
                                                "cierra Generales"}));
    // acpDfto is set too, although its window was closed and left nothing in the diary.
    EXPECT_TRUE(p.acpRed && p.acpCri && p.acpDfto && p.acpGen);
    EXPECT_FALSE(p.camCri);
    EXPECT_TRUE(p.camDatProy);
    EXPECT_FALSE(p.wSave);
    for (QAction* a : {w->Mnu_Dat_Gene, w->Mnu_Dat_Red, w->Mnu_Dat_Comp, w->Mnu_Dat_Defe, w->Mnu_Dat_Gra})
        EXPECT_FALSE(a->isChecked());
}

TEST_F(PruebaPrincipal, ActualizaMenuResultadosSigueLasBanderas) {
    RegistraVentanasDatos();
    w->Mnu_Res_Exp->setVisible(true); // una entrada oculta nunca está activa
    // The flags take -1 as true. Each of the first rows adds one: hKal gives "Mensajes", hKalTot
    // adds "Resultados", and wKalOK adds the table, the graphs and the export. In the last row
    // camDatProy takes those away again and leaves the first two.
    const struct {
        std::int16_t hKal, hKalTot, wKalOK, camDatProy;
        bool mensajes, resultados, tablaGraficosExportar;
    } tabla[] = {
        {0, 0, 0, 0, false, false, false},   {-1, 0, 0, 0, true, false, false},
        {-1, -1, 0, 0, true, true, false},   {-1, -1, -1, 0, true, true, true},
        {-1, -1, -1, -1, true, true, false},
    };
    for (const auto& f : tabla) {
        Proyecto& p = w->P();
        p.hKal = f.hKal, p.hKalTot = f.hKalTot, p.wKalOK = f.wKalOK, p.camDatProy = f.camDatProy;
        // Enabled by hand so that rows expecting it inactive prove that ActualizaMenuResultados
        // turns it off, and not that it was already off.
        w->Mnu_Res_Tab->setEnabled(true);
        // The five windows are opened again in every row because the end of the previous one
        // closes them all.
        w->AbreVentana(Ventana::Result);
        w->AbreVentana(Ventana::Tabla);
        w->AbreVentana(Ventana::Grafico);
        w->AbreVentana(Ventana::Hidrogramas);
        w->AbreVentana(Ventana::Perfil);
        w->ActualizaMenuResultados();
        SCOPED_TRACE(testing::Message() << f.hKal << f.hKalTot << f.wKalOK << f.camDatProy);
        EXPECT_EQ(w->Mnu_Res_Men->isEnabled(), f.mensajes);
        EXPECT_EQ(w->Mnu_Res_Res->isEnabled(), f.resultados);
        // Unlike the table and the graphs, this window depends on hKalTot: the first two rows
        // close it, and the last one keeps it open despite the changed data.
        EXPECT_EQ(w->Abierta(Ventana::Result), f.resultados);
        // Las vistas añadidas siguen a "Gráficos".
        for (QAction* a : {w->Mnu_Res_Tab, w->Mnu_Res_Gra, w->Mnu_Res_Exp, w->Mnu_Res_Hid, w->Mnu_Res_Per})
            EXPECT_EQ(a->isEnabled(), f.tablaGraficosExportar) << a->objectName().toStdString();
        // Con cambios en los datos, la tabla, el gráfico y las vistas de un ramal se cierran.
        for (Ventana v : {Ventana::Tabla, Ventana::Grafico, Ventana::Hidrogramas, Ventana::Perfil})
            EXPECT_EQ(w->Abierta(v), !f.camDatProy);
        // In the first three rows this entry is inactive but still checked, because its window
        // stays open. Losing the results disables the entry; changed data is what closes the
        // window.
        EXPECT_EQ(w->Mnu_Res_Hid->isChecked(), !f.camDatProy);
        // Leaves nothing open for the next row. In some rows part of these windows are already
        // closed, so closing them twice must do no harm.
        w->CierraVentanasResultados();
        for (Ventana v :
             {Ventana::Tabla, Ventana::Grafico, Ventana::Result, Ventana::Hidrogramas, Ventana::Perfil})
            EXPECT_FALSE(w->Abierta(v));
        EXPECT_FALSE(w->Mnu_Res_Hid->isChecked() || w->Mnu_Res_Per->isChecked());
    }
}

TEST_F(PruebaPrincipal, ObservacionSobreLosResultados) {
    const std::string nada;
    // With hKal at 0 or hKalTot at 0 there is a single fixed text. Otherwise up to three parts are
    // joined: wKalOK at 0, then camDatProy, then changes in open windows. The second and third
    // bring their own leading "\r", so the second alone begins with "\r" and with the first it
    // starts a new line.
    const struct {
        std::int16_t hKal, hKalTot, wKalOK, camDatProy, camCri;
        std::string texto;
    } tabla[] = {
        {0, 0, 0, 0, 0, "No se ha realizado ningún cálculo."},
        {-1, 0, 0, 0, 0, "No hay resultados de cálculo disponibles."},
        {-1, -1, -1, 0, 0, nada},
        {-1, -1, 0, 0, 0, "No corresponden a los datos actuales."},
        {-1, -1, -1, -1, 0, "\rNo tienen en cuenta las modificaciones realizadas en los datos del proyecto."},
        {-1, -1, 0, -1, -1,
         "No corresponden a los datos actuales.\rNo tienen en cuenta las modificaciones realizadas en los "
         "datos "
         "del proyecto.\rNo tienen en cuenta las modificaciones realizadas en las ventanas actualmente "
         "abiertas."},
    };
    for (const auto& f : tabla) {
        Proyecto& p = w->P();
        // All five flags are written in every row, so no row depends on what the previous one
        // left.
        p.hKal = f.hKal, p.hKalTot = f.hKalTot, p.wKalOK = f.wKalOK, p.camDatProy = f.camDatProy,
        p.camCri = f.camCri;
        d.mensajes.clear();
        w->menCambioEnDatos();
        // An empty expected text stands for no message at all, not for a box without text.
        if (f.texto.empty()) {
            EXPECT_TRUE(d.mensajes.empty());
            continue;
        }
        ASSERT_EQ(d.mensajes.size(), 1u);
        EXPECT_EQ(d.mensajes[0].titulo, "OBSERVACION SOBRE LOS RESULTADOS DISPONIBLES:");
        EXPECT_EQ(d.mensajes[0].texto, f.texto);
        EXPECT_EQ(d.mensajes[0].botones, Botones::Aceptar);
    }
}

TEST_F(PruebaPrincipal, TablaAvisaEnPantallasPequenasCadaVez) {
    RegistraVentanasDatos();
    Proyecto& p = w->P();
    // A complete and current calculation gives no observation, which leaves the screen notice as
    // the message under test.
    p.hKal = p.hKalTot = p.wKalOK = Verdadero;
    const std::string aviso =
        "Esta aplicación esta diseñada para ordenadores con una resolución gráfica de 800*600 "
        "o superior. Algunos datos no podran ser visualizados.";
    // Sizes are in units of 15 per pixel, as 15360 for 1024 pixels shows, so 800 x 600 is 12000 x
    // 9000. The notice needs both sides below the limit: 11000 x 8000 warns, while 12000 x 8000
    // and 11000 x 9000 do not.
    const struct {
        double ancho, alto;
        bool avisa;
    } tabla[] = {{11000, 8000, true}, {12000, 8000, false}, {11000, 9000, false}, {15360, 11520, false}};
    for (const auto& f : tabla) {
        // f is captured by value because the function stays in w after this turn of the loop, when
        // a reference to f would no longer be valid.
        w->Sistema = [f] { return QSizeF(f.ancho, f.alto); };
        d.mensajes.clear();
        Pulsa(w->Mnu_Res_Tab); // abre
        Pulsa(w->Mnu_Res_Tab); // cierra
        // Kept in a variable because Textos() returns a new vector on each call, and begin and end
        // must come from the same one.
        const auto textos = Textos();
        const auto avisos = std::count(textos.begin(), textos.end(), aviso);
        // Two notices per pair of presses, since both opening and closing the table check the
        // screen.
        EXPECT_EQ(avisos, f.avisa ? 2 : 0) << f.ancho << "x" << f.alto;
    }
    // "Tabla" deja visible "Exportar resultados".
    EXPECT_TRUE(w->Mnu_Res_Exp->isVisible());
}

TEST_F(PruebaPrincipal, ResultadosYGraficosObservanAntesDeAbrir) {
    RegistraVentanasDatos();
    // No calculation flag is set, so opening any of these five windows must end with the same
    // observation.
    for (QAction* a : {w->Mnu_Res_Res, w->Mnu_Res_Gra, w->Mnu_Res_Tab, w->Mnu_Res_Hid, w->Mnu_Res_Per}) {
        d.mensajes.clear();
        Pulsa(a);
        // Stops the test before back() is read from an empty list.
        ASSERT_FALSE(d.mensajes.empty()) << a->text().toStdString();
        EXPECT_EQ(d.mensajes.back().texto, "No se ha realizado ningún cálculo.");
        d.mensajes.clear();
        Pulsa(a); // al cerrar no se observa nada
        EXPECT_TRUE(d.mensajes.empty());
    }
    // "Mensajes" no observa.
    Pulsa(w->Mnu_Res_Men);
    EXPECT_TRUE(d.mensajes.empty());
    EXPECT_TRUE(w->Abierta(Ventana::Memoria));
}

TEST_F(PruebaPrincipal, AyudaConYSinFichero) {
    Pulsa(w->Mnu_Ayu_Ayu);
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].texto, "No se ha encontrado el archivo de ayuda");
    EXPECT_EQ(d.mensajes[0].botones, Botones::Aceptar);

    // The stream is a temporary that is destroyed at the end of this statement, so the file is
    // written and closed before the next Principal looks for it.
    std::ofstream(carpeta / "AyudaZUV.html") << "<html><body><h1>Ayuda de prueba</h1></body></html>";
    // The second Principal has its own dialogs, so the message left by the first does not count.
    // They are declared first so that they outlive the window that uses them.
    DialogosGuion d2;
    Principal conAyuda(d2, carpeta.Ruta(), false);
    EXPECT_EQ(conAyuda.FicheroAyuda, carpeta / "AyudaZUV.html");
    Pulsa(conAyuda.Mnu_Ayu_Ayu);
    EXPECT_TRUE(d2.mensajes.empty());
    ASSERT_TRUE(conAyuda.Ayudante());
    EXPECT_TRUE(conAyuda.Ayudante()->isVisible());
    // The plain text is compared, without tags, which shows that the page was loaded and
    // interpreted as HTML.
    EXPECT_TRUE(conAyuda.Ayudante()->Navegador()->toPlainText().contains(QStringLiteral("Ayuda de prueba")));
}

TEST_F(PruebaPrincipal, ConfigurarImpresoraUsaElDialogo) {
    d.impresoras = {false};
    Pulsa(w->Mnu_Arc_Conf);
    // The scripted answer has been used up, which is the evidence that the printer dialog was
    // requested; refusing it must not bring up any message.
    EXPECT_TRUE(d.impresoras.empty());
    EXPECT_TRUE(d.mensajes.empty());
}

TEST_F(PruebaPrincipal, MosaicoApilaLasVentanasAlAnchoEntero) {
    // Shown first so that the area has its real size before the windows are arranged and measured.
    w->show();
    w->AbreVentana(Ventana::Memoria);
    w->AbreVentana(Ventana::Result);
    w->Mosaico();
    const auto subs = w->Area()->subWindowList();
    // Exactly two windows are needed, since the checks below read positions 0 and 1.
    ASSERT_EQ(subs.size(), 2);
    const int ancho = w->Area()->viewport()->width();
    EXPECT_EQ(subs[0]->width(), ancho);
    EXPECT_EQ(subs[1]->width(), ancho);
    // Both take the full width, so they can only be told apart by height on the area: one above
    // the other.
    EXPECT_NE(subs[0]->y(), subs[1]->y());
    w->Cascada();
    // The whole position is compared, because a cascade may shift a window in either direction.
    EXPECT_NE(subs[0]->pos(), subs[1]->pos());
}

} // namespace
} // namespace zuv::pruebas
