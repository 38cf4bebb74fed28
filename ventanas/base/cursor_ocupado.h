// Cursor de espera mientras dura una orden, aunque salga por una excepción.
#pragma once

#include <QApplication>

namespace zuv {

class CursorOcupado {
  public:
    CursorOcupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorOcupado() { QApplication::restoreOverrideCursor(); }
    CursorOcupado(const CursorOcupado&) = delete;
    CursorOcupado& operator=(const CursorOcupado&) = delete;
};

} // namespace zuv
