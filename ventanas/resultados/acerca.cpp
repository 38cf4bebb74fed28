/*
 * Builds the modal box that shows the program's version, its credits and an accept button. The
 * title line is composed by a separate function from the version constants and the value received
 * by the constructor. The labels are created first and then nested in layouts, with the icon on
 * the left, the texts beside it and the button below.
 */
#include "ventanas/resultados/acerca.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "nucleo/proyecto/proyecto.h"
#include "ventanas/base/icono_programa.h"

namespace zuv {

// The last two numbers are written in the opposite order to the parameters: %3 is reducida and %4
// is revision, with nothing between them. Version 2.5, revision 7 and reducida 1 give "ZUV v.:
// 2.5. 17  (junio 1999)".
QString LineaTituloAcerca(int mayor, int menor, int revision, std::int16_t reducida) {
    // Reducida se escribe con un blanco delante, como un número sin signo.
    return QStringLiteral("ZUV v.: %1.%2. %3%4  (junio 1999)")
        .arg(mayor)
        .arg(menor)
        .arg(reducida)
        .arg(revision);
}

namespace {

QLabel* Texto(const QString& texto, const QString& nombre, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setAccessibleName(texto);
    // Lets the user select the text with the mouse and copy it, for instance to quote the version.
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

frmAbout::frmAbout(std::int16_t reducida, QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("frmAbout"));
    const QString caption = QStringLiteral("Acerca de ZUV");
    setWindowTitle(caption);
    setAccessibleName(caption);
    // Needed if the dialog is opened with show() or open-ended code; exec() makes it modal by
    // itself.
    setModal(true);

    titulo_ = Texto(LineaTituloAcerca(VersionMayor, VersionMenor, VersionRevision, reducida),
                    QStringLiteral("lblTitulo"), this);
    QFont grande = titulo_->font();
    grande.setBold(true);
    // Enlarges the title relative to the default font, so it follows the system's setting: 10
    // points become 13.
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    titulo_->setFont(grande);

    QLabel* organizacion = Texto(QStringLiteral("Programa de cálculo hidráulico de redes de saneamiento.\n"
                                                "Propiedad de sus autores.\n"
                                                "Oficina técnica de saneamiento\n"
                                                "Calle Mayor, 1\n"
                                                "28001 Madrid"),
                                 QStringLiteral("lblOrganizacion"), this);
    QLabel* creditos = Texto(QStringLiteral("Cálculo hidráulico:\n"
                                            "    Equipo de hidráulica urbana\n"
                                            "Programación:\n"
                                            "    Equipo de desarrollo de ZUV\n"
                                            "Pruebas:\n"
                                            "    Ingenieros usuarios del programa"),
                             QStringLiteral("lblCreditos"), this);

    aceptar_ = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar_->setObjectName(QStringLiteral("cmdOK"));
    aceptar_->setAccessibleName(QStringLiteral("Aceptar"));
    // As the default button, it also responds to Enter, closing the dialog with the accepted
    // result.
    aceptar_->setDefault(true);
    aceptar_->setAutoDefault(true);
    connect(aceptar_, &QPushButton::clicked, this, &QDialog::accept);

    auto* icono = new QLabel(this);
    icono->setPixmap(DibujoPrograma(64));
    icono->setAccessibleName(QStringLiteral("ZUV"));

    auto* textos = new QVBoxLayout;
    textos->addWidget(titulo_);
    textos->addSpacing(8);
    textos->addWidget(organizacion);
    textos->addSpacing(8);
    textos->addWidget(creditos);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(icono, 0, Qt::AlignTop);
    arriba->addSpacing(12);
    // The stretch factor 1 gives spare width to the texts, while the icon keeps its own.
    arriba->addLayout(textos, 1);
    auto* abajo = new QHBoxLayout;
    // The stretch before the button pushes it to the right edge.
    abajo->addStretch(1);
    abajo->addWidget(aceptar_);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addSpacing(12);
    todo->addLayout(abajo);
}

} // namespace zuv
