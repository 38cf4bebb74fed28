/*
 * Opens, closes and places a widget in the same way whether it sits in an MDI area or stands
 * alone. MarcoDe decides which window really has to be moved or closed, and the closing and
 * centring functions rely on it.
 */
#include "ventanas/catalogo/subventana.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace zuv {

QMdiSubWindow* AbreSubventana(QMdiArea* area, QWidget* w) {
    if (!area) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return nullptr;
    }
    auto* sub = area->addSubWindow(w, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setAccessibleName(w->windowTitle());
    sub->adjustSize();
    sub->show();
    area->setActiveSubWindow(sub);
    return sub;
}

QWidget* MarcoDe(QWidget* w) {
    // addSubWindow makes the subwindow the parent of w, so looking one level up is enough.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) return sub;
    return w;
}

void CierraVentanaDe(QWidget* w) {
    MarcoDe(w)->close();
}

QPushButton* BotonVentana(QWidget* padre, const char* texto) {
    auto* b = new QPushButton(QString::fromUtf8(texto), padre);
    b->setObjectName(b->text());
    b->setAccessibleName(b->text());
    b->setAutoDefault(true);
    return b;
}

void CentraVentana(QWidget* w, QMdiArea* area, bool arriba) {
    QWidget* marco = MarcoDe(w);
    QRect caja;
    if (area && marco != w)
        caja = area->viewport()->rect();
    else if (const QScreen* pantalla = w->screen())
        caja = pantalla->availableGeometry();
    else
        return;
    // An 800 pixel wide area and a 500 pixel frame give an offset of 150; a 900 pixel frame gives
    // 0, so its left edge stays in view.
    const int x = caja.x() + std::max(0, (caja.width() - marco->width()) / 2);
    const int y = arriba ? caja.y() : caja.y() + std::max(0, (caja.height() - marco->height()) / 2);
    marco->move(x, y);
}

} // namespace zuv
