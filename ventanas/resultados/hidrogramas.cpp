#include "ventanas/resultados/hidrogramas.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScatterSeries>
#include <QSignalBlocker>
#include <QSplitter>
#include <QSvgGenerator>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "nucleo/base/formato.h"
#include "nucleo/base/texto.h"
#include "nucleo/calculo/textos.h"
#include "nucleo/proyecto/aviso_base_datos.h"
#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/dialogos.h"
#include "nucleo/proyecto/proyecto.h"
#include "nucleo/resultados/csv_hidrogramas.h"
#include "nucleo/resultados/destino_exporta.h"
#include "nucleo/resultados/explicacion.h"
#include "ventanas/base/botones.h"
#include "ventanas/base/twips.h"

namespace zuv {

namespace {

const char* const SinResultados = "Ejecute la opción Cálculo para obtener resultados";

QString Cifra(double x, int decimales) {
    return QString::fromStdString(Recorta(FormateaNumero(x, 24, static_cast<std::int16_t>(decimales))));
}

double Num(const std::vector<Valor>& v, std::size_t k) {
    return k < v.size() ? v[k].Numero() : 0.0;
}

QString Etiqueta(const Proyecto& p, std::int16_t ramal) {
    std::string etiqueta, descripcion;
    EtiquetaRamal(p, ramal, etiqueta, descripcion);
    return QString::fromStdString(Recorta(etiqueta));
}

// Caudal de una serie en el instante x (lineal entre puntos, el último valor tras el final).
double CaudalEn(const QLineSeries* s, double x) {
    const QList<QPointF> puntos = s->points();
    if (puntos.isEmpty()) return 0;
    for (qsizetype i = 1; i < puntos.size(); ++i) {
        if (puntos[i].x() > x) {
            const QPointF a = puntos[i - 1], b = puntos[i];
            if (b.x() == a.x()) return a.y();
            return a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
        }
    }
    return puntos.back().y();
}

// Escala de un eje de 0 a un máximo redondo: paso de 1, 2 o 5 por una potencia de 10, unas 5 marcas.
void Escala(QValueAxis* eje, double maximo) {
    if (!(maximo > 0) || !std::isfinite(maximo)) maximo = 1;
    const double bruto = maximo / 5;
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    double paso = 10 * potencia;
    for (const double m : {1.0, 2.0, 5.0})
        if (m * potencia >= bruto) {
            paso = m * potencia;
            break;
        }
    const int marcas = static_cast<int>(std::ceil(maximo / paso - 1e-9));
    eje->setRange(0, marcas * paso);
    eje->setTickCount(marcas + 1);
}

QLineSeries* Horizontal(QChart* grafico, double y, double xmax, const QColor& color, Qt::PenStyle estilo,
                        const QString& nombre) {
    auto* s = new QLineSeries;
    s->append(0, y);
    s->append(xmax, y);
    s->setPen(QPen(color, 1.6, estilo));
    s->setName(nombre);
    grafico->addSeries(s);
    return s;
}

} // namespace

Hidrogramas::Hidrogramas(const Proyecto& p, Dialogos& d, FuenteRegistro registro, QWidget* padre)
    : QWidget(padre), p_(p), d_(d), registro_(std::move(registro)) {
    setObjectName(QStringLiteral("Hidrogramas"));
    setWindowTitle(QStringLiteral("Hidrogramas"));
    setAccessibleName(windowTitle());

    auto* etiqueta = new QLabel(QStringLiteral("&Ramal:"), this);
    ramales_ = new QComboBox(this);
    ramales_->setObjectName(QStringLiteral("Ramales"));
    ramales_->setAccessibleName(QStringLiteral("Ramal"));
    etiqueta->setBuddy(ramales_);

    auto* grafico = new QChart;
    grafico->setLocalizeNumbers(true);
    grafico->setLocale(SeparadorDecimal == "," ? QLocale(QLocale::Spanish, QLocale::Spain) : QLocale::c());
    grafico->legend()->setAlignment(Qt::AlignRight);
    // Los ejes se crean una vez; cada ramal cambia sus series y sus escalas.
    ejeX_ = new QValueAxis;
    ejeX_->setTitleText(QStringLiteral("Tiempo (min)"));
    ejeX_->setLabelFormat(QStringLiteral("%.0f"));
    ejeY_ = new QValueAxis;
    ejeY_->setTitleText(QStringLiteral("Caudal (m3/s)"));
    ejeY_->setLabelFormat(QStringLiteral("%.3f"));
    grafico->addAxis(ejeX_, Qt::AlignBottom);
    grafico->addAxis(ejeY_, Qt::AlignLeft);
    vista_ = new QChartView(grafico, this);
    vista_->setObjectName(QStringLiteral("Grafico"));
    vista_->setAccessibleName(QStringLiteral("Gráfico de los hidrogramas"));
    vista_->setRenderHint(QPainter::Antialiasing);
    vista_->setMinimumSize(Pixeles(this, 5000), Pixeles(this, 3500));

    auto* porque = new QLabel(QStringLiteral("&Por qué este tamaño y esta pendiente:"), this);
    explicacion_ = new QPlainTextEdit(this);
    explicacion_->setObjectName(QStringLiteral("Explicacion"));
    explicacion_->setAccessibleName(QStringLiteral("Por qué este tamaño y esta pendiente"));
    explicacion_->setReadOnly(true);
    explicacion_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    explicacion_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    porque->setBuddy(explicacion_);
    auto* lado = new QWidget(this);
    auto* columna = new QVBoxLayout(lado);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->addWidget(porque);
    columna->addWidget(explicacion_);

    auto* division = new QSplitter(Qt::Horizontal, this);
    division->setObjectName(QStringLiteral("Division"));
    division->addWidget(vista_);
    division->addWidget(lado);
    division->setStretchFactor(0, 3);
    division->setStretchFactor(1, 2);
    division->setSizes({600, 400});

    valores_ = new QLabel(QStringLiteral("Pase el ratón por una curva para ver sus valores."), this);
    valores_->setObjectName(QStringLiteral("Valores"));
    // Un lector de pantalla lee los valores en su nombre, que cambia con ellos.
    valores_->setAccessibleName(valores_->text());
    valores_->setAccessibleDescription(QStringLiteral("Valores de la curva bajo el ratón"));
    estado_ = new QLabel(this);
    estado_->setObjectName(QStringLiteral("Estado"));
    estado_->setWordWrap(true);

    png_ = BotonConNombre(this, "ExportarPng", "Exportar PNG");
    svg_ = BotonConNombre(this, "ExportarSvg", "Exportar SVG");
    csv_ = BotonConNombre(this, "ExportarCsv", "Exportar CSV");
    cerrar_ = BotonCerrar(this);
    // Diferidas: quien pulsa recibe respuesta antes del diálogo de fichero.
    connect(
        png_, &QPushButton::clicked, this, [this] { Exporta("png", "Imagen PNG", &Hidrogramas::ExportaPng); },
        Qt::QueuedConnection);
    connect(
        svg_, &QPushButton::clicked, this, [this] { Exporta("svg", "Dibujo SVG", &Hidrogramas::ExportaSvg); },
        Qt::QueuedConnection);
    connect(
        csv_, &QPushButton::clicked, this,
        [this] { Exporta("csv", "Texto separado por punto y coma", &Hidrogramas::ExportaCsv); },
        Qt::QueuedConnection);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(etiqueta);
    arriba->addWidget(ramales_, 1);
    arriba->addStretch(2);
    auto* abajo = new QHBoxLayout;
    for (QPushButton* b : {png_, svg_, csv_})
        abajo->addWidget(b);
    abajo->addStretch(1);
    abajo->addWidget(cerrar_);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(division, 1);
    todo->addWidget(valores_);
    todo->addWidget(estado_);
    todo->addLayout(abajo);

    RellenaRamales();
    connect(ramales_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) MuestraRamal(static_cast<std::int16_t>(ramales_->itemData(i).toInt()));
    });
    if (ramales_->count() > 0)
        MuestraRamal(static_cast<std::int16_t>(ramales_->itemData(0).toInt()));
    else
        estado_->setText(QString::fromUtf8(SinResultados));
    estado_->setAccessibleName(estado_->text());
    resize(Pixeles(this, 14000), Pixeles(this, 8000));
}

Hidrogramas::~Hidrogramas() = default;

void Hidrogramas::RellenaRamales() {
    const QSignalBlocker bloqueo(ramales_);
    ramales_->clear();
    if (p_.wKalOK == Falso) return;
    for (std::int16_t k = 1; k <= p_.NumRamales; ++k) {
        const auto i = static_cast<std::size_t>(k);
        ramales_->addItem(Etiqueta(p_, k) + QStringLiteral("   ") +
                              QString::fromStdString(Recorta(p_.Nombre[i])) + QLatin1Char(' ') +
                              Cifra(Num(p_.Tamano, i), 3) + QStringLiteral(" m"),
                          static_cast<int>(k));
    }
}

bool Hidrogramas::MuestraRamal(std::int16_t ramal) {
    const int indice = ramales_->findData(static_cast<int>(ramal));
    if (indice < 0) return false;
    {
        const QSignalBlocker bloqueo(ramales_);
        ramales_->setCurrentIndex(indice);
    }
    const RegistroDimensionado* registro = registro_ ? registro_() : nullptr;
    std::string error;
    bool hechos = false;
    try {
        BaseDatos catalogo(p_.RutaCatalogo);
        hechos = HidrogramasRamal(p_, catalogo, registro, ramal, datos_, error);
    } catch (const ErrorBaseDatos& e) {
        error = AvisaErrorBaseDatos(d_, "No se ha podido abrir el catálogo de secciones.", e);
    }
    if (!hechos) {
        datos_ = HidrogramasDeRamal{};
        datos_.ramal = ramal;
    }
    QString texto;
    for (const std::string& l : ExplicaRamal(p_, registro, ramal))
        texto += QString::fromStdString(l) + QLatin1Char('\n');
    explicacion_->setPlainText(texto);
    Dibuja();
    if (!hechos) estado_->setText(QString::fromStdString(error));
    estado_->setAccessibleName(estado_->text());
    return true;
}

void Hidrogramas::Dibuja() {
    QChart* g = vista_->chart();
    g->removeAllSeries();
    textoPunta_.clear();
    const std::int16_t k = datos_.ramal;
    const auto i = static_cast<std::size_t>(k);
    g->setTitle(QStringLiteral("Hidrogramas al final del ramal ") + Etiqueta(p_, k));

    const double c = Num(p_.CoefDesigualReparto, i);
    const double qmax = Num(p_.CaudalMaxima, i), medio = Num(p_.CaudalNegrasMedio, i);
    const double punta = Num(p_.CaudalNegras, i), capacidad = Num(p_.Capacidad, i);
    double xmax = 1, ymax = std::max({qmax, medio, punta, capacidad, 0.001});

    // Las curvas: las de todas las duraciones finas y la peor gruesa, todas por el coeficiente.
    std::vector<QLineSeries*> curvas;
    QLineSeries* peor = nullptr;
    for (std::size_t d = 0; d < datos_.duraciones.size(); ++d) {
        const Hidrograma& h = HidrogramaQueSeMuestra(datos_, d);
        auto* s = new QLineSeries;
        for (int j = 0; j <= h.Puntos(); ++j) {
            const auto u = static_cast<std::size_t>(j);
            const double q = static_cast<float>(h.q[u] * c);
            s->append(h.t[u], q);
            xmax = std::max(xmax, static_cast<double>(h.t[u]));
            ymax = std::max(ymax, q);
        }
        const QString duracion = Cifra(datos_.duraciones[d].duracion, 1);
        if (static_cast<int>(d) == datos_.peor) {
            s->setName(QStringLiteral("Peor: lluvia de %1 min").arg(duracion));
            s->setPen(QPen(QColor(200, 30, 30), 2.6));
            peor = s;
        } else {
            s->setName(QStringLiteral("Lluvia de %1 min").arg(duracion));
            s->setPen(QPen(QColor(90, 130, 200, 170), 1.1));
        }
        curvas.push_back(s);
    }
    // La peor encima de las demás.
    for (QLineSeries* s : curvas)
        if (s != peor) g->addSeries(s);
    if (peor) g->addSeries(peor);
    ymax *= 1.12;
    Escala(ejeX_, xmax * 1.02);
    Escala(ejeY_, ymax);
    xmax = ejeX_->max();

    std::vector<QLineSeries*> lineas;
    if (datos_.duraciones.empty() == false || qmax > 0)
        lineas.push_back(Horizontal(g, qmax, xmax, QColor(150, 0, 0), Qt::DashLine,
                                    QStringLiteral("Qmax %1 m3/s").arg(Cifra(qmax, 3))));
    lineas.push_back(Horizontal(g, medio, xmax, QColor(40, 140, 40), Qt::DashLine,
                                QStringLiteral("Negras medio %1 m3/s").arg(Cifra(medio, 3))));
    lineas.push_back(Horizontal(g, punta, xmax, QColor(40, 140, 40), Qt::DashDotLine,
                                QStringLiteral("Negras punta %1 m3/s").arg(Cifra(punta, 3))));
    lineas.push_back(Horizontal(g, capacidad, xmax, Qt::black, Qt::DashDotDotLine,
                                QStringLiteral("Capacidad %1 m3/s").arg(Cifra(capacidad, 3))));

    // La punta de la peor y su tiempo: la primera de las mayores, como la toma el cálculo.
    if (peor && !peor->points().isEmpty()) {
        QPointF alto(0, -1);
        for (const QPointF& q : peor->points())
            if (q.y() > alto.y()) alto = q;
        textoPunta_ =
            QStringLiteral("Punta %1 m3/s a los %2 min").arg(Cifra(alto.y(), 3), Cifra(alto.x(), 2));
        auto* vertical = new QLineSeries;
        vertical->append(alto.x(), 0);
        vertical->append(alto);
        vertical->setPen(QPen(QColor(200, 30, 30), 1, Qt::DotLine));
        g->addSeries(vertical);
        g->legend()->markers(vertical).front()->setVisible(false);
        lineas.push_back(vertical);
        auto* marca = new QScatterSeries;
        marca->append(alto);
        marca->setMarkerSize(10);
        marca->setColor(QColor(200, 30, 30));
        marca->setName(textoPunta_);
        marca->setPointLabelsFormat(textoPunta_);
        marca->setPointLabelsVisible(true);
        marca->setPointLabelsClipping(false);
        g->addSeries(marca);
    }
    // En la leyenda, una sola entrada para las demás duraciones.
    bool primera = true;
    for (QLineSeries* s : curvas) {
        if (s == peor) continue;
        const auto marcas = g->legend()->markers(s);
        if (marcas.isEmpty()) continue;
        if (primera) {
            marcas.front()->setLabel(QStringLiteral("Otras duraciones"));
            primera = false;
        } else {
            marcas.front()->setVisible(false);
        }
    }

    for (QAbstractSeries* s : g->series()) {
        s->attachAxis(ejeX_);
        s->attachAxis(ejeY_);
    }
    for (QLineSeries* s : curvas)
        connect(s, &QLineSeries::hovered, this,
                [this, s](const QPointF& q, bool dentro) { AlPasarPor(s, q, dentro); });
    for (QLineSeries* s : lineas)
        connect(s, &QLineSeries::hovered, this,
                [this, s](const QPointF& q, bool dentro) { AlPasarPor(s, q, dentro); });

    // Qué se ve y de dónde sale.
    QString estado;
    if (datos_.duraciones.empty()) {
        estado = QStringLiteral("La red no tiene superficie vertiente: no hay hidrogramas de lluvia.");
    } else {
        const QString peorD =
            Cifra(datos_.duraciones[static_cast<std::size_t>(std::max(0, datos_.peor))].duracion, 1);
        estado =
            datos_.hayAlmacen
                ? QStringLiteral("La peor lluvia (%1 min) se lee del fichero de hidrogramas; ").arg(peorD)
                : QStringLiteral("No se ha podido leer el fichero de hidrogramas (%1): ")
                      .arg(QString::fromStdString(datos_.errorAlmacen));
        estado += datos_.conRegistro
                      ? QStringLiteral(
                            "las demás se rehacen con los cálculos del motor y el tamaño y la pendiente de "
                            "cada ramal en cada duración.")
                      : QStringLiteral(
                            "las demás se rehacen con los tamaños y pendientes finales (calcule la red para "
                            "rehacerlas con los de cada duración).");
        if (datos_.hayAlmacen)
            estado +=
                datos_.coincidePeor && datos_.coincideUltima
                    ? QStringLiteral(" Las rehechas coinciden con el fichero en la peor y en la última.")
                    : QStringLiteral(" Las rehechas no coinciden exactamente con el fichero.");
        if (c != 1)
            estado += QStringLiteral(" Caudales pluviales por el coeficiente de desigual reparto, %1.")
                          .arg(Cifra(c, 3));
    }
    estado_->setText(estado);
}

void Hidrogramas::AlPasarPor(QLineSeries* serie, const QPointF& punto, bool dentro) {
    // Al salir de la curva la etiqueta se queda con sus últimos valores.
    if (!dentro) {
        QToolTip::hideText();
        return;
    }
    const double q = CaudalEn(serie, punto.x());
    QString nombre = serie->name();
    const QString texto =
        nombre + QStringLiteral(": t = %1 min, Q = %2 m3/s").arg(Cifra(punto.x(), 2), Cifra(q, 3));
    valores_->setText(texto);
    valores_->setAccessibleName(texto);
    QToolTip::showText(QCursor::pos(), texto, vista_);
}

bool Hidrogramas::ExportaPng(const std::string& ruta) {
    const QImage imagen = vista_->grab().toImage();
    QSaveFile f(QString::fromStdString(ruta));
    if (!f.open(QIODevice::WriteOnly) || !imagen.save(&f, "PNG") || !f.commit()) {
        d_.Avisa("ERROR:", "No se ha podido escribir el fichero \"" + ruta + "\".", Icono::Critico);
        return false;
    }
    return true;
}

bool Hidrogramas::ExportaSvg(const std::string& ruta) {
    QSaveFile f(QString::fromStdString(ruta));
    if (!f.open(QIODevice::WriteOnly)) {
        d_.Avisa("ERROR:", "No se ha podido escribir el fichero \"" + ruta + "\".", Icono::Critico);
        return false;
    }
    {
        QSvgGenerator svg;
        svg.setOutputDevice(&f);
        svg.setSize(vista_->size());
        svg.setViewBox(QRect(QPoint(0, 0), vista_->size()));
        svg.setTitle(vista_->chart()->title());
        svg.setDescription(QStringLiteral("ZUV"));
        QPainter pintor(&svg);
        vista_->render(&pintor);
    }
    if (!f.commit()) {
        d_.Avisa("ERROR:", "No se ha podido escribir el fichero \"" + ruta + "\".", Icono::Critico);
        return false;
    }
    return true;
}

bool Hidrogramas::ExportaCsv(const std::string& ruta) {
    return EscribeExportado(d_, ruta, FicheroCsvHidrogramas(p_, datos_));
}

void Hidrogramas::Exporta(const char* extension, const char* descripcion,
                          bool (Hidrogramas::*exporta)(const std::string&)) {
    if (datos_.ramal < 1) return;
    const auto k = static_cast<std::size_t>(datos_.ramal);
    const std::string nombre =
        "Hidrogramas_" + std::to_string(p_.Desde[k]) + "-" + std::to_string(p_.Hasta[k]) + "." + extension;
    const auto ruta =
        EligeDestino(d_, "Exportar los hidrogramas", p_.DirProyectos, nombre, extension, descripcion);
    if (ruta) (this->*exporta)(*ruta);
}

VentanaHidrogramas::VentanaHidrogramas(QMdiArea* area, const Proyecto& p, Dialogos& d,
                                       FuenteRegistro registro)
    : VentanaDeRamal(
          area, [&p, &d, registro] { return new Hidrogramas(p, d, registro); }, Qt::SubWindow) {
    // Como las demás ventanas de resultados, ocupa el área de trabajo.
    AlAbrir = [area](QMdiSubWindow* s) { s->setGeometry(area->viewport()->rect()); };
}

} // namespace zuv
