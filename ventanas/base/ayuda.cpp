/*
 * Builds a help window around a QTextBrowser that loads a local file, with buttons for going back,
 * returning to the start and closing. The buttons are wired directly to the browser's slots, and
 * the browser's history signal decides whether the back button is enabled.
 */
#include "ventanas/base/ayuda.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace zuv {

// Qt::Window keeps this a separate top-level window even with a parent, which still destroys it
// along with itself.
VentanaAyuda::VentanaAyuda(const std::string& fichero, QWidget* padre) : QWidget(padre, Qt::Window) {
    setObjectName(QStringLiteral("Ayuda"));
    setWindowTitle(QStringLiteral("Ayuda de ZUV"));
    setAccessibleName(QStringLiteral("Ayuda de ZUV"));

    navegador_ = new QTextBrowser(this);
    navegador_->setObjectName(QStringLiteral("Navegador"));
    navegador_->setAccessibleName(QStringLiteral("Ayuda"));
    // External links are not handed over to the system browser.
    navegador_->setOpenExternalLinks(false);
    navegador_->setSource(QUrl::fromLocalFile(QString::fromStdString(fichero)));

    auto* atras = new QPushButton(QStringLiteral("Atrás"), this);
    atras->setAccessibleName(QStringLiteral("Atrás"));
    auto* inicio = new QPushButton(QStringLiteral("Inicio"), this);
    inicio->setAccessibleName(QStringLiteral("Inicio"));
    auto* cerrar = new QPushButton(QStringLiteral("Cerrar"), this);
    cerrar->setAccessibleName(QStringLiteral("Cerrar"));
    connect(atras, &QPushButton::clicked, navegador_, &QTextBrowser::backward);
    connect(inicio, &QPushButton::clicked, navegador_, &QTextBrowser::home);
    connect(cerrar, &QPushButton::clicked, this, &QWidget::close);
    connect(navegador_, &QTextBrowser::backwardAvailable, atras, &QPushButton::setEnabled);
    // The signal reports only later changes in the history, so the initial state is set by hand:
    // there is no earlier page yet.
    atras->setEnabled(false);

    auto* botones = new QHBoxLayout;
    botones->addWidget(atras);
    botones->addWidget(inicio);
    botones->addStretch(1);
    botones->addWidget(cerrar);
    auto* todo = new QVBoxLayout(this);
    // The stretch factor gives the extra height to the browser and not to the button row.
    todo->addWidget(navegador_, 1);
    todo->addLayout(botones);
    resize(720, 560);
}

} // namespace zuv
