#include "servidor/limites.h"
#include "servidor/opcoes.h"
#include "servidor/registro.h"
#include "servidor/servidor.h"
#include "servidor/sinaistermino.h"

#include <QCoreApplication>
#include <cstdio>
#include <sys/stat.h>

using namespace marapa::servidor;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("marapa-servidor"));

    const LinhaDeComando linha =
        lerLinhaDeComando(QCoreApplication::arguments(), QStringLiteral(MARAPA_VERSAO));
    if (!linha.opcoes) {
        // Help and version go to standard output; a refusal is one line on standard error.
        if (linha.codigo == 0)
            std::fputs(qPrintable(linha.texto), stdout);
        else
            std::fprintf(stderr, "%s\n", qPrintable(linha.texto));
        return linha.codigo;
    }

    // What the server writes (database, configuration, sounds) is its owner's alone.
    umask(077);
    // Every client costs a descriptor: take all the system allows this process.
    qCInfo(lcServidor) << "limite de descritores" << elevarLimiteDescritores();

    QString erro;
    Servidor servidor(*linha.opcoes);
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
