/*
 * Shows a calculated section in read-only boxes, grids and drawings, and saves it to the catalogue
 * or as a PNG image. Llena writes the section into the widgets and SeccionEscrita reads it back
 * from them, so the widgets, two hidden grids among them, hold the data between showing and
 * saving. Llena has to run before a save, since it also sets tipo_. Guarda passes the section read
 * back to the catalogue, refreshes the explorer and closes the window; a failure leaves it open.
 */
#include "ventanas/catalogo/editar.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "nucleo/base/numeros.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/catalogo/llenado_parcial.h"
#include "nucleo/catalogo/operaciones.h"
#include "nucleo/catalogo/textos_catalogo.h"
#include "nucleo/proyecto/aviso_base_datos.h"
#include "nucleo/proyecto/dialogos.h"
#include "nucleo/proyecto/ficheros.h"
#include "nucleo/proyecto/proyecto.h"
#include "ventanas/base/cursor_ocupado.h"
#include "ventanas/base/twips.h"
#include "ventanas/catalogo/brow.h"
#include "ventanas/catalogo/curvas_seccion.h"
#include "ventanas/catalogo/datos_seccion.h"
#include "ventanas/catalogo/dibujo_seccion.h"
#include "ventanas/catalogo/subventana.h"

namespace zuv {

namespace {

QString Q(const std::string& t) {
    return QString::fromStdString(t);
}

// The position in this list is the index of the box, so its order must match the valores arrays in
// Llena and SeccionEscrita.
const std::array<const char*, NumCajasEditor> EtiquetasCajas = {"Nombre de la sección:",
                                                                "Tamaño",
                                                                "Calado Máximo",
                                                                "Calado para caudal máximo",
                                                                "Área sección llena",
                                                                "Perímetro sección llena",
                                                                "Radio hidráulico sección llena"};

constexpr double AnchoColumna = 2500; // twips

// Lo que pasa por las casillas del editor: hacia abajo a 5 decimales.
QString Celda(double valor) {
    // SeccionEscrita reads these texts back, so the cut also limits what is saved: 1.234567 is
    // shown and stored as 1.23456.
    return Q(TextoDecimal(Redondea(valor, 5)));
}

double Lee(const QTableWidget* rejilla, int fila) {
    // A row without an item counts as 0 instead of failing.
    const QTableWidgetItem* celda = rejilla->item(fila, 0);
    return celda ? LeeNumero(celda->text().toStdString()) : 0.0;
}

// Un nombre de sección como nombre de fichero: sin los caracteres que una ruta no admite.
QString NombreFichero(QString nombre) {
    for (QChar& c : nombre)
        if (QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('_');
    // The name is a suggestion for the save dialogue: "Marco 2/1" becomes "Marco 2_1", and a blank
    // one becomes "seccion" so the file isn't called just ".png".
    return nombre.trimmed().isEmpty() ? QStringLiteral("seccion") : nombre.trimmed();
}

} // namespace

// The dialogue and its explorer must both exist at this point, since the initialisers go through
// them without checking. Later uses of dialogo_ check it first.
Editar::Editar(Datos* dialogo, QWidget* padre)
    : QWidget(padre), dialogo_(dialogo), dialogos_(dialogo->Explorador()->D()),
      rutaCatalogo_(dialogo->Explorador()->P().RutaCatalogo),
      dirAplicacion_(dialogo->Explorador()->P().DirAplicacion) {
    setObjectName(QStringLiteral("Editar"));
    setWindowTitle(QString::fromUtf8(TituloEditor));
    setAccessibleName(windowTitle());

    auto* valores = new QGridLayout;
    for (int i = 0; i < NumCajasEditor; ++i) {
        auto* etiqueta = new QLabel(QString::fromUtf8(EtiquetasCajas[static_cast<std::size_t>(i)]), this);
        etiqueta->setAccessibleName(etiqueta->text());
        auto* caja = new QLineEdit(this);
        caja->setObjectName(QStringLiteral("Text%1").arg(i));
        caja->setAccessibleName(etiqueta->text());
        // The user can't type here, nor in the grids, so what SeccionEscrita reads is what Llena
        // wrote.
        caja->setReadOnly(true);
        if (i == CajaNombre) {
            // The limit also applies to setText, so a longer name is truncated when Llena fills
            // the box and would be saved that way.
            caja->setMaxLength(static_cast<int>(LargoNombreSeccion));
            caja->setMinimumWidth(Pixeles(this, 3000));
        } else {
            caja->setAlignment(Qt::AlignRight);
            caja->setFixedWidth(Pixeles(this, 1800));
        }
        etiqueta->setBuddy(caja);
        cajas_[static_cast<std::size_t>(i)] = caja;
        valores->addWidget(etiqueta, i, 0);
        valores->addWidget(caja, i, 1);
    }
    // An empty last row takes the spare height, which keeps the boxes together at the top.
    valores->setRowStretch(NumCajasEditor, 1);
    // Ocultos: la referencia de la sección y su marca de editable.
    referencia_ = new QLineEdit(this);
    referencia_->setObjectName(QStringLiteral("Referencia"));
    referencia_->setAccessibleName(QStringLiteral("Referencia"));
    referencia_->hide();
    editable_ = new QCheckBox(QStringLiteral("Editable"), this);
    editable_->setObjectName(QStringLiteral("Editable"));
    editable_->setChecked(true);
    editable_->hide();

    figura_ = new FiguraSeccion(this);
    figura_->setObjectName(QStringLiteral("Contorno"));
    figura_->setAccessibleName(QStringLiteral("Contorno de la sección"));
    figura_->setFixedSize(Pixeles(this, 4200), Pixeles(this, 3900));
    curvas_ = new CurvasSeccion(this);
    curvas_->setObjectName(QStringLiteral("Curvas"));
    curvas_->setAccessibleName(QStringLiteral("Curvas de llenado parcial"));
    curvas_->setFixedSize(Pixeles(this, 5000), Pixeles(this, 3900));

    calados_ = CreaRejilla("Calados", "Calados", PuntosSeccion);
    areas_ = CreaRejilla("Areas", "Áreas", PuntosSeccion);
    arh23_ = CreaRejilla("Arh23", "A*Rh^(2/3)", PuntosSeccion);
    parametros_ = CreaRejilla("Parametros", "Parámetros", NumParametros);
    anchos_ = CreaRejilla("Anchos", "", PuntosSeccion);
    // These two grids are never shown: they carry the parameters and the widths from Llena to
    // SeccionEscrita, so they can't be removed as unused.
    parametros_->hide();
    anchos_->hide();
    // Must follow the creation of the three visible grids, because the connections capture their
    // pointers by value.
    EnlazaRejillas();

    aceptar_ = BotonVentana(this, "Aceptar Modificaciones");
    nueva_ = BotonVentana(this, "Nueva");
    cancelar_ = BotonVentana(this, "Cancelar");
    imagen_ = BotonVentana(this, "Guardar imagen");
    imagen_->setToolTip(QStringLiteral("Guarda el contorno y las curvas de llenado parcial como imagen PNG"));
    // Queued, so the slot runs from the event loop once the button has finished handling its
    // click; accepting, adding and cancelling can all close the window that owns the button.
    connect(aceptar_, &QPushButton::clicked, this, &Editar::PulsaAceptar, Qt::QueuedConnection);
    connect(nueva_, &QPushButton::clicked, this, &Editar::PulsaNueva, Qt::QueuedConnection);
    connect(cancelar_, &QPushButton::clicked, this, &Editar::PulsaCancelar, Qt::QueuedConnection);
    connect(imagen_, &QPushButton::clicked, this, &Editar::PulsaImagen, Qt::QueuedConnection);

    auto* arriba = new QHBoxLayout;
    arriba->addLayout(valores);
    arriba->addWidget(figura_);
    arriba->addWidget(curvas_);
    auto* rejillas = new QHBoxLayout;
    for (QTableWidget* r : {calados_, areas_, arh23_})
        rejillas->addWidget(r);
    auto* botones = new QVBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {aceptar_, nueva_, cancelar_})
        botones->addWidget(b);
    botones->addSpacing(Pixeles(this, 300));
    botones->addWidget(imagen_);
    rejillas->addStretch();
    rejillas->addLayout(botones);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addLayout(rejillas);
    // The window takes the size its contents ask for and can't be resized by hand; it adapts when
    // Llena shows or hides buttons.
    todo->setSizeConstraint(QLayout::SetFixedSize);
}

QTableWidget* Editar::CreaRejilla(const char* nombre, const char* titulo, int filas) {
    auto* r = new QTableWidget(filas, 1, this);
    r->setObjectName(QString::fromLatin1(nombre));
    // The widths grid has an empty title, so its object name serves as the accessible name.
    r->setAccessibleName(QString::fromUtf8(*titulo ? titulo : nombre));
    r->setHorizontalHeaderLabels({QString::fromUtf8(titulo)});
    r->setEditTriggers(QAbstractItemView::NoEditTriggers);
    r->setSelectionBehavior(QAbstractItemView::SelectRows);
    r->setSelectionMode(QAbstractItemView::SingleSelection);
    r->setColumnWidth(0, Pixeles(this, AnchoColumna));
    r->horizontalHeader()->setStretchLastSection(false);
    r->verticalHeader()->setDefaultSectionSize(Pixeles(this, 255));
    r->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    r->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // An item is created for every row here, which lets Llena call setText on item() without
    // checking for null.
    for (int f = 0; f < filas; ++f) {
        auto* celda = new QTableWidgetItem;
        celda->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        r->setItem(f, 0, celda);
    }
    // The width adds up row header, column, scroll bar and both frame edges, so the column fits
    // whole; the horizontal bar is off and could not reveal a cut one. The vertical bar is
    // permanently on, so its share is not left blank.
    r->setFixedSize(r->verticalHeader()->sizeHint().width() + Pixeles(this, AnchoColumna) +
                        r->verticalScrollBar()->sizeHint().width() + 2 * r->frameWidth(),
                    Pixeles(this, 4500));
    connect(r, &QTableWidget::cellDoubleClicked, this,
            [this, r](int fila, int) { MuestraPosicion(r, fila); });
    return r;
}

void Editar::EnlazaRejillas() {
    const std::array<QTableWidget*, 3> visibles = {calados_, areas_, arh23_};
    for (QTableWidget* r : visibles) {
        // Una fila elegida en una rejilla se elige en las otras dos; el desplazamiento, igual.
        connect(r, &QTableWidget::currentCellChanged, this, [visibles, r](int fila, int, int, int) {
            // Row -1 means no current cell and is not passed on. The blocker silences the other
            // grid while its row changes, so it does not send the selection back.
            for (QTableWidget* otra : visibles)
                if (otra != r && fila >= 0 && otra->currentRow() != fila) {
                    const QSignalBlocker sinAviso(otra);
                    otra->setCurrentCell(fila, 0);
                    otra->selectRow(fila);
                }
        });
        // No blocker is needed for scrolling: setValue emits nothing when the value is unchanged,
        // so the echo between bars dies out once they agree. The grids have equal row counts and
        // sizes, so one value means the same rows in all three.
        connect(r->verticalScrollBar(), &QScrollBar::valueChanged, this, [visibles, r](int valor) {
            for (QTableWidget* otra : visibles)
                if (otra != r) otra->verticalScrollBar()->setValue(valor);
        });
    }
}

void Editar::MuestraPosicion(QTableWidget* rejilla, int fila) {
    const QTableWidgetItem* celda = rejilla->item(fila, 0);
    dialogos_.Avisa(TituloPrograma,
                    TextoPosicion(fila + 1, celda ? celda->text().toStdString() : std::string()));
}

void Editar::Llena(int tipo, const SeccionCatalogo& s, double ref, bool edicion) {
    // The type has no widget of its own; SeccionEscrita takes it from here.
    tipo_ = tipo;
    // Sin el fichero del catálogo no hay dónde guardar.
    const bool hayCatalogo = ExisteFichero(rutaCatalogo_);
    // Rewriting needs both a catalogue and a section opened for editing, while adding a new one
    // needs just the catalogue.
    aceptar_->setVisible(hayCatalogo && edicion);
    nueva_->setVisible(hayCatalogo);
    referencia_->setText(Q(TextoDecimal(ref)));
    cajas_[CajaNombre]->setText(Q(s.Nombre));
    const double valores[] = {s.tama, s.yMax, s.yqmax, s.Ahll, s.phll, s.Rhll};
    // Box 0 is the name, so box i shows valores[i - 1]: box 1 takes s.tama.
    for (int i = CajaTamano; i <= CajaRadio; ++i)
        cajas_[static_cast<std::size_t>(i)]->setText(Celda(valores[i - 1]));
    // The section's arrays are used from index 1 and the rows from 0, so point 1 goes to row 0.
    // SeccionEscrita undoes the same shift.
    for (int i = 1; i <= PuntosSeccion; ++i) {
        calados_->item(i - 1, 0)->setText(Celda(s.yh[i]));
        areas_->item(i - 1, 0)->setText(Celda(s.Ah[i]));
        arh23_->item(i - 1, 0)->setText(Celda(s.Arh23[i]));
        anchos_->item(i - 1, 0)->setText(Celda(s.bAncho[i]));
    }
    // Los parámetros van completos.
    for (int k = 1; k <= NumParametros; ++k)
        parametros_->item(k - 1, 0)->setText(Q(TextoDecimal(s.p[k])));

    // The drawings use the values read back from the widgets, not s, so they match what would be
    // saved. This has to come after every box and grid is filled.
    const SeccionCatalogo escrita = SeccionEscrita();
    figura_->Muestra(tipo, escrita.p);
    curvas_->Muestra(CurvasLlenadoParcial(escrita));
}

SeccionCatalogo Editar::SeccionEscrita() const {
    SeccionCatalogo s;
    s.tipo = tipo_;
    s.Ref = LeeNumero(referencia_->text().toStdString());
    s.Nombre = cajas_[CajaNombre]->text().toStdString();
    // Pointers in the same order as valores in Llena; changing one list without the other would
    // swap figures between fields on saving.
    double* valores[] = {&s.tama, &s.yMax, &s.yqmax, &s.Ahll, &s.phll, &s.Rhll};
    for (int i = CajaTamano; i <= CajaRadio; ++i)
        *valores[i - 1] = LeeNumero(cajas_[static_cast<std::size_t>(i)]->text().toStdString());
    for (int i = 1; i <= PuntosSeccion; ++i) {
        s.yh[i] = Lee(calados_, i - 1);
        s.Ah[i] = Lee(areas_, i - 1);
        s.Arh23[i] = Lee(arh23_, i - 1);
        s.bAncho[i] = Lee(anchos_, i - 1);
    }
    for (int k = 1; k <= NumParametros; ++k)
        s.p[k] = Lee(parametros_, k - 1);
    return s;
}

void Editar::Guarda(bool nueva) {
    const SeccionCatalogo s = SeccionEscrita();
    bool guardada = false;
    {
        // The busy cursor lasts until the end of this block, error notice included, and is gone
        // before the explorer refreshes. The connection db goes out of scope earlier still, at the
        // end of the try.
        CursorOcupado ocupado;
        try {
            auto db = AbreCatalogo(rutaCatalogo_);
            if (nueva) {
                // A result of 0 or less counts as not saved.
                guardada = NuevaSeccion(*db, s, dialogos_) > 0;
            } else {
                // Converting a double outside the int32 range is undefined in C++, so the
                // reference is limited first: -3 gives 0, 3e9 gives 2147483647, and infinity or
                // NaN gives 0. A fraction is dropped, 12.7 to 12.
                const double ref =
                    std::isfinite(s.Ref) ? std::fmin(std::fmax(s.Ref, 0.0), 2147483647.0) : 0.0;
                guardada = ReescribeSeccion(*db, static_cast<std::int32_t>(ref), s, dialogos_);
            }
        } catch (const ErrorBaseDatos& e) {
            AvisaErrorBaseDatos(dialogos_, e);
        }
    }
    // The window stays open with its data, so the user can try again or cancel.
    if (!guardada) return;
    // Dialogue or explorer may be gone by now; the section is already saved, so just the refresh
    // is skipped.
    if (Brow* explorador = dialogo_ ? dialogo_->Explorador() : nullptr)
        explorador->Refresca(Q(NombreGuardado(s.Nombre)));
    CierraVentanaDe(this);
}

void Editar::PulsaAceptar() {
    Guarda(false);
}

void Editar::PulsaNueva() {
    Guarda(true);
}

void Editar::PulsaCancelar() {
    CierraVentanaDe(this);
}

QImage Editar::Imagen() const {
    const QImage contorno = figura_->grab().toImage();
    const QImage curvas = curvas_->grab().toImage();
    // Strip above the two drawings for the section name: one text line plus 12 px. The drawings go
    // side by side under it, and the shorter one leaves white below.
    const int titulo = fontMetrics().height() + 12;
    QImage imagen(contorno.width() + curvas.width(), std::max(contorno.height(), curvas.height()) + titulo,
                  QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter g(&imagen);
    g.setFont(font());
    g.drawText(QRect(0, 0, imagen.width(), titulo), Qt::AlignCenter, cajas_[CajaNombre]->text());
    g.drawImage(0, titulo, contorno);
    g.drawImage(contorno.width(), titulo, curvas);
    g.end();
    return imagen;
}

bool Editar::GuardaImagen(const std::string& ruta) {
    // On failure the user is told the path, and the caller gets false.
    if (Imagen().save(Q(ruta), "PNG")) return true;
    dialogos_.Avisa("ERROR:", "No se ha podido guardar la imagen \"" + ruta + "\"", Icono::Critico);
    return false;
}

void Editar::PulsaImagen() {
    ElegirFichero e;
    e.titulo = "Guardar imagen de la sección";
    e.carpeta = dirAplicacion_;
    e.nombre = NombreFichero(cajas_[CajaNombre]->text()).toStdString() + ".png";
    e.extension = "png";
    e.filtro = {"Imágenes PNG (*.png)", "*.png"};
    e.preguntaSobrescribir = true;
    // No path comes back if the user gives up, and then nothing is written.
    if (const auto ruta = dialogos_.FicheroGuardar(e)) GuardaImagen(*ruta);
}

void Editar::closeEvent(QCloseEvent* e) {
    // The dialogue is told before the base class handles the event, and only if it still exists.
    if (dialogo_) dialogo_->AlCerrarEditor();
    QWidget::closeEvent(e);
}

} // namespace zuv
