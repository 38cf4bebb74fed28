// La rejilla "Ramales y subcuencas": apertura desde el proyecto, escritura y rechazos, blancos,
// deshacer y rehacer, altas y bajas, aceptar, cancelar y cierre por el menú.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>

#include "tests/comun/compara_proyecto.h"
#include "tests/ventanas/topologia/rejilla_prueba.h"

namespace zuv::pruebas {
namespace {

// Drives the branch grid as a user would, by typing, pasting, deleting and pressing its buttons,
// and then checks the working table, the undo stack and the project. Edits live in the working
// table, each as a command on the stack, and reach the project only on accepting; cancelling drops
// them. camRed marks pending edits in the grid, while accepting real changes clears wSave and sets
// camDatProy. Grid rows count from 0 and the project's vectors from 1, so row 0 is normally branch
// 1. AbreRejilla has to run before the grid, its model or its stack is used.
TEST_F(PruebaRejilla, AbreConLasTreceColumnasYLasFilasDelProyecto) {
    ConSeparador coma(",");
    AbreRejilla();
    EXPECT_TRUE(w->Mnu_Dat_Red->isChecked());
    EXPECT_TRUE(w->Mnu_Dat_Gra->isChecked());
    EXPECT_EQ(Rejilla()->windowTitle(), QStringLiteral("Ramales y subcuencas"));
    EXPECT_EQ(Rejilla()->Rejilla()->accessibleName(),
              QStringLiteral("Datos de los ramales y de las subcuencas tributarias"));
    const char* titulos[] = {"Vértice inicial",
                             "Vértice final",
                             "Longitud (m)",
                             "Nombre del tipo de sección",
                             "Tamaño (0 para dimensionar) (m)",
                             "Pendiente (0 para dimensionar) (%)",
                             "Coeficiente de rugosidad de Manning",
                             "Superficie vertiente (ha)",
                             "Coeficiente de escorrentía. Lluvias cortas",
                             "Coeficiente de escorrentía. Lluvias largas",
                             "Tiempo de escorrentía superficial (min)",
                             "Caudal de aguas negras domésticas (m3/s)",
                             "Caudal de aguas negras industriales (m3/s)"};
    ASSERT_EQ(Modelo().columnCount(), 13);
    for (int c = 0; c < 13; ++c)
        EXPECT_EQ(Modelo().headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(titulos[c])) << c;
    // Cada columna, al menos con el ancho de sus unidades (800 los vértices, 1210 tamaño y
    // pendiente) y con la palabra más larga de su título entera; la ventana las muestra todas.
    const QTableView* t = Rejilla()->Rejilla();
    // The widths are compared as ratios to column 0, so the check does not depend on screen
    // resolution. 1210/800 less the tolerance is 1.4625: with column 0 at 100 pixels, column 4
    // needs at least 147.
    EXPECT_GE(t->columnWidth(4) / double(t->columnWidth(0)), 1210.0 / 800.0 - 0.05);
    EXPECT_GE(t->columnWidth(2) / double(t->columnWidth(0)), 910.0 / 800.0 - 0.05);
    const QFontMetrics letra(t->horizontalHeader()->font());
    for (int c = 0; c < 13; ++c)
        for (const QString& palabra : QString::fromUtf8(titulos[c]).split(QLatin1Char(' ')))
            EXPECT_LT(letra.horizontalAdvance(palabra), t->columnWidth(c))
                << c << " " << palabra.toStdString();
    int columnas = 0;
    for (int c = 0; c < 13; ++c)
        columnas += t->columnWidth(c);
    EXPECT_GE(t->viewport()->width(), columnas);

    // The model always offers one row more than the branches it holds. That extra row, headed "*",
    // is not in the working table, which still has two.
    EXPECT_EQ(Modelo().rowCount(), 3); // dos ramales y la fila nueva
    EXPECT_EQ(Modelo().headerData(2, Qt::Vertical).toString(), QStringLiteral("*"));
    const QString fila0[] = {"1",   "2",   "120", "C", "0",     "0,5", "0,013",
                             "1,5", "0,7", "0,9", "5", "0,002", "0"};
    for (int c = 0; c < 13; ++c)
        EXPECT_EQ(Celda(0, c), fila0[c]) << c;
    EXPECT_EQ(Modelo().index(0, 4).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    EXPECT_EQ(FilasTemporal().size(), 2u);
    EXPECT_FALSE(w->P().camRed);
}

TEST_F(PruebaRejilla, AceptarSinTocarNadaDejaElProyectoYSusBanderas) {
    // A full copy taken before opening, so that the comparison does not depend on anything the
    // window may touch.
    const Proyecto antes = w->P();
    AbreRejilla();
    Pulsa(Rejilla()->BotonAceptar());
    EXPECT_FALSE(w->Abierta(Ventana::Definicion));
    EXPECT_FALSE(w->Mnu_Dat_Red->isChecked());
    EXPECT_FALSE(w->Mnu_Dat_Gra->isChecked());
    // Accepting without edits must not make the project look modified, so wSave stays set and
    // camDatProy stays clear.
    EXPECT_TRUE(w->P().wSave);
    EXPECT_FALSE(w->P().camDatProy);
    EXPECT_EQ(w->P().Desde, antes.Desde);
    EXPECT_EQ(w->P().Longitud, antes.Longitud);
}

TEST_F(PruebaRejilla, LoEscritoYAceptadoLlegaAlProyectoOrdenadoPorSusVertices) {
    ConSeparador coma(",");
    AbreRejilla();
    Escribe(0, 2, QStringLiteral("150.5")); // el punto se escribe como coma
    EXPECT_EQ(Celda(0, 2), QStringLiteral("150,5"));
    EXPECT_TRUE(w->P().camRed);
    Escribe(0, ColDesde, QStringLiteral("4")); // (1-2) pasa a ser (4-2)
    EXPECT_TRUE(d.mensajes.empty()) << d.mensajes.front().texto;
    Pulsa(Rejilla()->BotonAceptar());
    const Proyecto& p = w->P();
    // Accepting sorts by vertices. Once (1-2) has become (4-2), branch (2-3) moves to index 1 and
    // the edited one to index 2, taking its length of 150.5 with it.
    ASSERT_EQ(p.NumRamales, 2);
    EXPECT_EQ(p.Desde[1], 2);
    EXPECT_EQ(p.Hasta[1], 3);
    EXPECT_EQ(p.Desde[2], 4);
    EXPECT_EQ(p.Hasta[2], 2);
    EXPECT_EQ(p.Longitud[2].Numero(), 150.5);
    EXPECT_EQ(p.Longitud[1].Numero(), 120.0);
    EXPECT_FALSE(p.wSave);
    EXPECT_TRUE(p.camDatProy);
    EXPECT_FALSE(p.camRed);
    EXPECT_FALSE(p.acpRed);
}

TEST_F(PruebaRejilla, UnTextoQueNoValeSeRechazaConSuMotivoYQuedaElValorAnterior) {
    ConSeparador punto(".");
    AbreRejilla();
    // The cases share one open grid holding (1-2) and (2-3), which works because a rejected text
    // leaves everything as it was. In the fourth, row 0 would become (2-2). In the last, row 1
    // would become (2-1), which counts as a duplicate of (1-2) because direction does not matter.
    const struct {
        int fila, columna;
        const char* texto;
        const char* mensaje;
    } casos[] = {
        {0, 2, "doce", "La columna \"Longitud (m)\" no admite \"doce\": no es un número."},
        {0, ColDesde, "", "La columna \"Vértice inicial\" no puede quedar en blanco."},
        {0, ColHasta, "2.5",
         "La columna \"Vértice final\" no admite \"2.5\": el número de vértice ha de ser un entero mayor que "
         "0 y "
         "menor que 32000."},
        {0, ColDesde, "2", "Un ramal no puede empezar y acabar en el mismo vértice (2)."},
        {1, ColHasta, "1", "Ya hay un ramal entre los vértices 1 y 2."},
    };
    for (const auto& c : casos) {
        // Messages pile up in d, so they are cleared to let each case count just its own.
        d.mensajes.clear();
        const QString antes = Celda(c.fila, c.columna);
        Escribe(c.fila, c.columna, QString::fromUtf8(c.texto));
        ASSERT_EQ(d.mensajes.size(), 1u) << c.texto;
        EXPECT_EQ(d.mensajes[0].titulo, "ERROR:");
        EXPECT_EQ(d.mensajes[0].texto, c.mensaje);
        EXPECT_EQ(Celda(c.fila, c.columna), antes) << c.texto;
    }
    // A rejected text must leave no step to undo, not even an empty one.
    EXPECT_EQ(Red().Pila().count(), 0);
    Pulsa(Rejilla()->BotonAceptar());
    EXPECT_EQ(w->P().Longitud[1].Numero(), 120.0);
    EXPECT_EQ(w->P().Desde[1], 1);
}

TEST_F(PruebaRejilla, UnaCeldaEnBlancoSeGuardaComoNulo) {
    AbreRejilla();
    Escribe(0, 6, QString()); // Manning borrado a mano
    Rejilla()->Rejilla()->setCurrentIndex(Modelo().index(1, 11));
    QTest::keyClick(Rejilla()->Rejilla(), Qt::Key_Delete); // Supr deja en blanco la celda
    AtiendePendientes();
    EXPECT_EQ(Celda(1, 11), QString());
    Pulsa(Rejilla()->BotonAceptar());
    // Blank and zero are different data: the project must receive a null and not a 0, which in the
    // size and slope columns means "to be dimensioned". Grid row 0 ends up at index 1 and row 1 at
    // index 2.
    EXPECT_TRUE(w->P().Manning[1].EsNulo());
    EXPECT_TRUE(w->P().CaudalD[2].EsNulo());
    EXPECT_EQ(w->P().Manning[2].Numero(), 0.013);
}

TEST_F(PruebaRejilla, DeshacerYRehacerUnaCeldaConCtrlZYCtrlY) {
    AbreRejilla();
    QToolButton* deshacer = Rejilla()->BotonDeshacer();
    EXPECT_FALSE(deshacer->isEnabled());
    Escribe(0, 2, QStringLiteral("200"));
    EXPECT_EQ(deshacer->text(), QStringLiteral("Deshacer cambio de Longitud (1-2)"));
    QTest::keyClick(Rejilla()->Rejilla(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Celda(0, 2), QStringLiteral("120"));
    // The working table is checked as well as the cell, since undo has to bring both back
    // together.
    EXPECT_EQ(FilasTemporal()[0].campos[2].Numero(), 120.0);
    EXPECT_EQ(Rejilla()->BotonRehacer()->text(), QStringLiteral("Rehacer cambio de Longitud (1-2)"));
    QTest::keyClick(Rejilla()->Rejilla(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Celda(0, 2), QStringLiteral("200"));
    EXPECT_EQ(FilasTemporal()[0].campos[2].Numero(), 200.0);
    Pulsa(deshacer);
    Pulsa(Rejilla()->BotonAceptar());
    // After the redo the length was 200 again, so 120 here shows that the button's undo also
    // counts when accepting.
    EXPECT_EQ(w->P().Longitud[1].Numero(), 120.0);
}

TEST_F(PruebaRejilla, AltaDeUnRamalEnLaFilaNuevaYBajaDeOtroSeDeshacenYRehacen) {
    AbreRejilla();
    // Row 2 is the blank one at the end. A lone vertex stays pending there, and only the second
    // one turns it into a branch and adds the row to the working table.
    Escribe(2, ColDesde, QStringLiteral("3"));
    EXPECT_EQ(Modelo().NumFilas(), 2); // con un vértice aún no es ramal
    Escribe(2, ColHasta, QStringLiteral("4"));
    ASSERT_EQ(Modelo().NumFilas(), 3);
    Escribe(2, 2, QStringLiteral("75"));
    EXPECT_EQ(FilasTemporal().size(), 3u);
    EXPECT_EQ(Red().AccionDeshacer()->text(), QStringLiteral("Deshacer cambio de Longitud (3-4)"));
    // There are two commands on the stack, the addition and the length, so it takes two undos to
    // remove the branch and two redos to recover it with its 75.
    Red().Pila().undo();
    EXPECT_EQ(Red().AccionDeshacer()->text(), QStringLiteral("Deshacer alta del ramal (3-4)"));
    Red().Pila().undo();
    EXPECT_EQ(Modelo().NumFilas(), 2);
    EXPECT_EQ(FilasTemporal().size(), 2u);
    Red().Pila().redo();
    Red().Pila().redo();
    EXPECT_EQ(Celda(2, 2), QStringLiteral("75"));

    // Baja del primer ramal: al deshacerla vuelve a su sitio con todos sus datos.
    const FilaRamal primera = Modelo().Fila(0);
    // Delete acts on what is selected: with the whole row selected it removes the branch, while on
    // a single current cell it only blanks that cell.
    Rejilla()->Rejilla()->selectRow(0);
    QTest::keyClick(Rejilla()->Rejilla(), Qt::Key_Delete);
    AtiendePendientes();
    EXPECT_EQ(Modelo().NumFilas(), 2);
    EXPECT_EQ(Red().AccionDeshacer()->text(), QStringLiteral("Deshacer baja del ramal (1-2)"));
    Red().Pila().undo();
    ASSERT_EQ(Modelo().NumFilas(), 3);
    // The row must return with the same rowid and not as a fresh copy, because changes to the
    // working table address their row by that id.
    EXPECT_EQ(Modelo().Fila(0).rowid, primera.rowid);
    EXPECT_EQ(Modelo().Fila(0).campos, primera.campos);
    Red().Pila().redo();

    Pulsa(Rejilla()->BotonAceptar());
    const Proyecto& p = w->P();
    // With the deletion redone, (2-3) and (3-4) remain and take indexes 1 and 2.
    ASSERT_EQ(p.NumRamales, 2);
    EXPECT_EQ(p.Desde[1], 2);
    EXPECT_EQ(p.Desde[2], 3);
    EXPECT_EQ(p.Hasta[2], 4);
    EXPECT_EQ(p.Longitud[2].Numero(), 75.0);
    // Fields never filled in arrive as nulls, except the section name, which arrives as blanks up
    // to its fixed length.
    EXPECT_TRUE(p.Manning[2].EsNulo());
    EXPECT_EQ(p.Nombre[2], std::string(LongitudNombreSeccion, ' '));
}

TEST_F(PruebaRejilla, UnRamalNuevoSeEscribeEnSuFilaDeCeldaEnCeldaConElTabulador) {
    ConSeparador coma(",");
    AbreRejilla();
    // The loop below finds each editor through the application's focus widget, so the window has
    // to be active for there to be one.
    w->activateWindow();
    QTableView* t = Rejilla()->Rejilla();
    t->setFocus();
    t->setCurrentIndex(Modelo().index(2, ColDesde));
    // Only the first editor is opened by hand. From then on, each Tab has to store the text and
    // open the editor of the next cell.
    t->edit(Modelo().index(2, ColDesde));
    // También el nombre de la sección: "." se escribe como el separador decimal.
    const char* textos[] = {"3",   "4",   "75.5", "C 0.6", "0",     "0.5", "0.013",
                            "0.8", "0.7", "0.9",  "5",     "0.001", "0"};
    for (const char* texto : textos) {
        // The editor is looked up again on every turn because each cell has its own. The delicate
        // turn is the one after "4": the row has just become a real branch, and typing has to
        // carry on in that same row.
        auto* caja = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(caja) << texto;
        QTest::keyClicks(caja, QString::fromUtf8(texto));
        QTest::keyClick(caja, Qt::Key_Tab);
        AtiendePendientes();
    }
    ASSERT_EQ(Modelo().NumFilas(), 3);
    const QString esperados[] = {"3",   "4",   "75,5", "C 0,6", "0",     "0,5", "0,013",
                                 "0,8", "0,7", "0,9",  "5",     "0,001", "0"};
    for (int c = 0; c < 13; ++c)
        EXPECT_EQ(Celda(2, c), esperados[c]) << c;
    // The blank row has moved down to index 3, leaving the new branch at index 2.
    EXPECT_EQ(Modelo().headerData(3, Qt::Vertical).toString(), QStringLiteral("*"));
    EXPECT_TRUE(d.mensajes.empty());
}

TEST_F(PruebaRejilla, UnRamalNuevoSinSusDosVerticesNoDejaAceptar) {
    AbreRejilla();
    // A length without vertices leaves the new row pending, which is what must stop the accept
    // button.
    Escribe(2, 2, QStringLiteral("30"));
    Pulsa(Rejilla()->BotonAceptar());
    EXPECT_TRUE(w->Abierta(Ventana::Definicion));
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].texto, "El ramal nuevo aún no tiene su vértice inicial y su vértice final.\r"
                                   "Escríbalos, o quite el ramal nuevo con \"Eliminar ramal\".");
    // Eliminar works on the current row, so the pending row is made current first. Once it is
    // gone, nothing prevents accepting and the project keeps its two branches.
    Rejilla()->Rejilla()->setCurrentIndex(Modelo().index(2, 2));
    Pulsa(Rejilla()->BotonEliminar());
    Pulsa(Rejilla()->BotonAceptar());
    EXPECT_FALSE(w->Abierta(Ventana::Definicion));
    EXPECT_EQ(w->P().NumRamales, 2);
}

TEST_F(PruebaRejilla, CancelarOCerrarPorElMenuDejanElProyectoComoEstaba) {
    // The second turn starts from whatever the first one left, so it also proves that cancelling
    // really restored everything.
    for (const bool porElMenu : {false, true}) {
        AbreRejilla();
        Escribe(0, 2, QStringLiteral("999"));
        if (porElMenu)
            Pulsa(w->Mnu_Dat_Red);
        else
            Pulsa(Rejilla()->BotonCancelar());
        EXPECT_FALSE(w->Abierta(Ventana::Definicion));
        EXPECT_FALSE(w->Mnu_Dat_Red->isChecked());
        EXPECT_EQ(w->P().Longitud[1].Numero(), 120.0) << porElMenu;
        EXPECT_TRUE(w->P().wSave);
        EXPECT_FALSE(w->P().camRed);
        // La siguiente apertura vuelve a mostrar lo del proyecto, con la pila vacía.
        AbreRejilla();
        EXPECT_EQ(Celda(0, 2), QStringLiteral("120"));
        EXPECT_EQ(Red().Pila().count(), 0);
        Pulsa(Rejilla()->BotonCancelar());
    }
}

TEST_F(PruebaRejilla, LaCajaDeCerrarPreguntaAntesDeTirarLoEscrito) {
    // The order matters. Cancelar leaves the window open with 99 typed in, so the next turn reuses
    // it, and Si goes last because it is the one that changes the project's length for good.
    const struct {
        Respuesta respuesta;
        bool abierta;
        double longitud;
    } casos[] = {
        {Respuesta::Cancelar, true, 120.0}, {Respuesta::No, false, 120.0}, {Respuesta::Si, false, 99.0}};
    for (const auto& c : casos) {
        if (!w->Abierta(Ventana::Definicion)) AbreRejilla();
        Escribe(0, 2, QStringLiteral("99"));
        // Cleared after typing and before closing, so the single message counted is the question.
        // The answer must be queued before the close, which asks for it.
        d.mensajes.clear();
        d.respuestas = {c.respuesta};
        Hija().Subventana()->close();
        AtiendePendientes();
        ASSERT_EQ(d.mensajes.size(), 1u);
        EXPECT_EQ(d.mensajes[0].titulo, "CERRAR:");
        EXPECT_EQ(d.mensajes[0].texto, "¿Aceptar las modificaciones de los ramales y subcuencas?");
        EXPECT_EQ(w->Abierta(Ventana::Definicion), c.abierta);
        // The menu mark must follow the window: still ticked when the close was cancelled, cleared
        // when it went ahead.
        EXPECT_EQ(w->Mnu_Dat_Red->isChecked(), c.abierta);
        EXPECT_EQ(w->P().Longitud[1].Numero(), c.longitud);
    }
    // Sin nada escrito no pregunta.
    AbreRejilla();
    d.mensajes.clear();
    Hija().Subventana()->close();
    EXPECT_TRUE(d.mensajes.empty());
    EXPECT_FALSE(w->Abierta(Ventana::Definicion));
}

TEST_F(PruebaRejilla, CerrarLasVentanasAceptandoGuardaLaCeldaAMedioEscribir) {
    AbreRejilla();
    QTableView* t = Rejilla()->Rejilla();
    t->setCurrentIndex(Modelo().index(1, 2));
    t->edit(Modelo().index(1, 2));
    // Item views create their editors as children of the viewport, hence the search there.
    auto* caja = t->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(caja);
    caja->selectAll();
    QTest::keyClicks(caja, QStringLiteral("88"));
    // At this point "88" exists only in the open editor. It must already count as a pending
    // change, and the closing call below has to store it before accepting.
    EXPECT_TRUE(HayCambiosVentanas(w->P()));
    w->CierraVentanasDatosAceptando();
    EXPECT_FALSE(w->Abierta(Ventana::Definicion));
    EXPECT_EQ(w->P().Longitud[2].Numero(), 88.0);
    EXPECT_TRUE(w->P().camDatProy);
}

TEST_F(PruebaRejilla, AceptarCambiosTrasUnCalculoCierraLaTablaYApagaSusEntradas) {
    Proyecto& p = w->P();
    // Sets the calculation flags by hand, without calculating, so that the refresh enables the
    // results entries and the table can be opened.
    p.hKal = p.hKalTot = p.wKalOK = Verdadero;
    w->ActualizaMenuResultados();
    w->AbreVentana(Ventana::Tabla);
    ASSERT_TRUE(w->Abierta(Ventana::Tabla));
    AbreRejilla();
    // Changing a subcatchment's area makes the earlier results stale, so accepting has to close
    // their table and disable the three entries.
    Escribe(0, 7, QStringLiteral("2"));
    Pulsa(Rejilla()->BotonAceptar());
    EXPECT_FALSE(w->Abierta(Ventana::Tabla));
    EXPECT_FALSE(w->Mnu_Res_Tab->isEnabled());
    EXPECT_FALSE(w->Mnu_Res_Gra->isEnabled());
    EXPECT_FALSE(w->Mnu_Res_Exp->isEnabled());
}

TEST_F(PruebaRejilla, UnProyectoSinRamalesAbreLaRejillaVaciaYVaciaLasTablas) {
    Proyecto& p = w->P();
    {
        // Restos de otra red en las tablas de trabajo.
        BaseDatos db(p.RutaCatalogo);
        // Done before the project is emptied, so the tables really do receive the two-branch
        // network. The inner block closes this connection before the grid opens.
        CreaTablasTrabajo(db);
        CargaTablasRed(p, db);
    }
    p.DimensionaRamales(0);
    p.NumNodos = Valor(std::int16_t{0});
    p.DimensionaNodos(0);
    AbreRejilla();
    // The only row left is the blank one for a new branch.
    EXPECT_EQ(Modelo().rowCount(), 1);
    EXPECT_TRUE(FilasTemporal().empty());
    // The nodes table has to be emptied too, even though the grid does not display it. Paso must
    // succeed before the count can be read.
    Sentencia nodos = Red().Db().Prepara("SELECT COUNT(*) FROM Nodos");
    ASSERT_TRUE(nodos.Paso());
    EXPECT_EQ(nodos.Entero(0), 0);
}

// --- La rejilla como hoja de cálculo: copiar y pegar bloques ---

// Pone el texto en el portapapeles y pulsa Ctrl+V en la celda, como el usuario.
void PegaEn(QTableView* t, const QModelIndex& i, const QString& texto) {
    QGuiApplication::clipboard()->setText(texto);
    t->setFocus();
    // The current cell is the top left corner of the block to paste.
    t->setCurrentIndex(i);
    QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
}

TEST_F(PruebaRejilla, PegarUnBloqueCambiaLasFilasAnadeLasQueFaltanYSeDeshaceDeUnaVez) {
    ConSeparador coma(",");
    AbreRejilla();
    QTableView* t = Rejilla()->Rejilla();
    // De una hoja de cálculo: con "," o con "." como separador, CR LF y fin de línea al final.
    PegaEn(t, Modelo().index(0, 0),
           QStringLiteral("1\t2\t150,5\r\n2\t3\t99.5\r\n3\t4\t80\tC\r\n4\t5\t70\r\n"));
    ASSERT_TRUE(d.mensajes.empty()) << d.mensajes[0].texto;
    ASSERT_EQ(Modelo().NumFilas(), 4);
    // The pasted lines have 3, 3, 4 and 3 cells. A short line leaves the remaining columns alone:
    // rows 1 and 2 keep their "C", while the fourth, being new, stays blank. The undo text counts
    // the longest line, hence 4 × 4.
    const std::vector<std::vector<QString>> esperadas{
        {"1", "2", "150,5", "C"}, {"2", "3", "99,5", "C"}, {"3", "4", "80", "C"}, {"4", "5", "70", ""}};
    for (int f = 0; f < 4; ++f)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(Celda(f, c), esperadas[f][c]) << f << "," << c;
    EXPECT_EQ(FilasTemporal().size(), 4u);
    EXPECT_EQ(Rejilla()->BotonDeshacer()->text(), QStringLiteral("Deshacer pegado de 4 × 4 celdas"));
    // Two changed rows and two added ones make a single command, so one Ctrl+Z returns to the two
    // original branches.
    EXPECT_EQ(Red().Pila().count(), 1);

    QTest::keyClick(t, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Modelo().NumFilas(), 2);
    EXPECT_EQ(Celda(0, 2), QStringLiteral("120"));
    EXPECT_EQ(Celda(1, 2), QStringLiteral("120"));
    EXPECT_EQ(FilasTemporal().size(), 2u);
    QTest::keyClick(t, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Modelo().NumFilas(), 4);
    EXPECT_EQ(Celda(3, 2), QStringLiteral("70"));
    Pulsa(Rejilla()->BotonAceptar());
    EXPECT_EQ(w->P().Longitud[1].Numero(), 150.5);
    EXPECT_EQ(w->P().Hasta[4], 5);
}

TEST_F(PruebaRejilla, UnBloqueConUnaCeldaQueNoValeNoPegaNadaYLaNombra) {
    ConSeparador coma(",");
    AbreRejilla();
    // Messages count rows from 1: pasting at row 2, the second line is "fila 4". Duplicates are
    // also sought within the block itself, where 4-3 repeats 3-4. From column 2 only 13 - 2 = 11
    // columns fit, so 12 are rejected outright.
    const struct {
        int fila, columna;
        const char* texto;
        const char* mensaje;
    } casos[] = {
        {0, 0, "1\t2\t130\r\n2\t3\tabc\r\n",
         "No se ha pegado nada.\rLa celda de la fila 2, columna \"Longitud (m)\", con \"abc\": La columna "
         "\"Longitud (m)\" no admite \"abc\": no es un número."},
        {2, 0, "3\t4\t80\r\n5\t\t70\r\n",
         "No se ha pegado nada.\rLa fila 4 es un ramal nuevo y le falta el vértice inicial o el final."},
        {2, 0, "3\t4\r\n4\t3\r\n",
         "No se ha pegado nada.\rLa fila 4 repite el ramal entre los vértices 3 y 4."},
        {2, 0, "3\t4\r\n2\t1\r\n",
         "No se ha pegado nada.\rLa celda de la fila 4, columna \"Vértice final\", con \"1\": Ya hay un "
         "ramal "
         "entre los vértices 1 y 2."},
        {0, 2, "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12",
         "No se ha pegado nada.\rEl bloque tiene 12 columnas y desde la columna \"Longitud (m)\" sólo caben "
         "11."},
        {0, 0, "\r\n", "El portapapeles no tiene celdas que pegar."},
    };
    for (const auto& c : casos) {
        d.mensajes.clear();
        PegaEn(Rejilla()->Rejilla(), Modelo().index(c.fila, c.columna), QString::fromUtf8(c.texto));
        ASSERT_EQ(d.mensajes.size(), 1u) << c.texto;
        EXPECT_EQ(d.mensajes[0].titulo, "ERROR:");
        EXPECT_EQ(d.mensajes[0].texto, c.mensaje);
        // All or nothing: in the first case the line with 130 is valid, yet it must not be written
        // because the following one fails.
        EXPECT_EQ(Red().Pila().count(), 0) << c.texto;
        EXPECT_EQ(Modelo().NumFilas(), 2) << c.texto;
        EXPECT_EQ(Celda(0, 2), QStringLiteral("120")) << c.texto;
    }
}

TEST_F(PruebaRejilla, CopiarElBloqueElegidoDaTabuladoresConElSeparadorRegional) {
    const struct {
        const char* separador;
        const char* texto;
    } casos[] = {
        {",", "2\t120\tC\t0\t0,5\r\n3\t120\tC\t0\t0,5\r\n"},
        {".", "2\t120\tC\t0\t0.5\r\n3\t120\tC\t0\t0.5\r\n"},
    };
    for (const auto& c : casos) {
        ConSeparador s(c.separador);
        AbreRejilla();
        QTableView* t = Rejilla()->Rejilla();
        t->setCurrentIndex(Modelo().index(0, 1));
        // Columns 1 to 5 of both branches. Unlike the results grid, this one copies no titles, so
        // the text can be pasted straight back.
        t->selectionModel()->select(QItemSelection(Modelo().index(0, 1), Modelo().index(1, 5)),
                                    QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.texto)) << c.separador;
        // Lo copiado se vuelve a pegar igual: nada cambia.
        PegaEn(t, Modelo().index(0, 1), QGuiApplication::clipboard()->text());
        // Pasting identical values must not create an undo step, nor mark anything as changed.
        EXPECT_EQ(Red().Pila().count(), 0);
        EXPECT_TRUE(d.mensajes.empty());
        Pulsa(Rejilla()->BotonCancelar());
    }
}

TEST_F(PruebaRejilla, CapturaDeLaRejilla) {
    w->resize(1000, 700);
    AbreRejilla();
    // Leaves a half-written new row so that the capture shows it too.
    Escribe(2, ColDesde, QStringLiteral("3"));
    // Lets pending layout and painting finish before the window is grabbed.
    QApplication::processEvents();
    const QString ruta = QStringLiteral(ZUV_CAPTURAS "/definicion.png");
    QDir().mkpath(QStringLiteral(ZUV_CAPTURAS));
    ASSERT_TRUE(w->grab().save(ruta));
}

} // namespace
} // namespace zuv::pruebas
