// The yardstick of the command-line benchmark: a Qt Core program that does
// nothing, built the same way as the tool.

#include <QCoreApplication>

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Valdrane"));
  QCoreApplication::setApplicationName(QStringLiteral("Tcx4611"));
  return 0;
}
