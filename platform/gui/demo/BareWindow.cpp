// The floor of a window program's start, the peer of the start-up benchmark: a Qt window with
// nothing in it, shown at once. It lives here because only the GUI layer includes Qt.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Leer");
  window.resize(640, 400);
  window.show();
  return app.exec();
}
