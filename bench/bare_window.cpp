// The floor of a window program's start: a Qt window with nothing in it, shown at once.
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
