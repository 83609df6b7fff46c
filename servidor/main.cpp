#include "servidor/opcoes.h"
#include "servidor/servidor.h"
#include "servidor/sinaistermino.h"

#include <QCoreApplication>
#include <cstdio>

using namespace marapa::servidor;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("marapa-servidor"));

    QString erro;
    const auto opcoes = lerOpcoes(QCoreApplication::arguments(), &erro);
    if (!opcoes) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 2;
    }

    Servidor servidor(*opcoes);
    if (!servidor.iniciar(&erro)) {
        std::fprintf(stderr, "marapa-servidor: %s\n", qPrintable(erro));
        return 1;
    }
    // Tests read the ports chosen for port 0 from these lines.
    std::printf("porta %u\n", servidor.porta());
    if (const auto controle = servidor.portaControle())
        std::printf("controle %u\n", *controle);
    std::fflush(stdout);

    SinaisTermino sinais;
    QObject::connect(&sinais, &SinaisTermino::recebido, &servidor, &Servidor::encerrar);
    QObject::connect(&servidor, &Servidor::terminado, &app, &QCoreApplication::quit);
    return app.exec();
}
