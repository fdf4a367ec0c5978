// Another program's window for the desktop tests: it takes the focus away from Quodra.
// Its title is the first argument.

#include <QApplication>
#include <QLineEdit>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("quodra-test-other"));
    QLineEdit window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Other window"));
    window.setText(QStringLiteral("another program"));
    window.resize(400, 120);
    window.show();
    return QApplication::exec();
}
