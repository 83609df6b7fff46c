#include "opcoes.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

namespace marapa::servidor {
namespace {

std::optional<int> inteiro(const QString &texto, int minimo, int maximo)
{
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (!ok || valor < minimo || valor > maximo)
        return std::nullopt;
    return valor;
}

} // namespace

QString Opcoes::arquivoBanco() const
{
    return banco.isEmpty() ? QDir(dados).filePath(QStringLiteral("marapa.db")) : banco;
}

std::optional<Opcoes> lerOpcoes(const QStringList &argumentos, QString *erro)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Marapa local game server"));
    p.addHelpOption();
    const QCommandLineOption oEndereco(QStringLiteral("endereco"),
                                       QStringLiteral("Address to listen on."),
                                       QStringLiteral("ADDR"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption oPorta(QStringLiteral("porta"),
                                    QStringLiteral("Game port (0 = any free port)."),
                                    QStringLiteral("N"), QStringLiteral("8000"));
    const QCommandLineOption oDados(QStringLiteral("dados"), QStringLiteral("Data folder."),
                                    QStringLiteral("DIR"));
    const QCommandLineOption oBanco(QStringLiteral("banco"),
                                    QStringLiteral("Database file (default DIR/marapa.db)."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption oControle(
        QStringLiteral("controle"),
        QStringLiteral("Test control port on 127.0.0.1 (0 = any free port)."), QStringLiteral("N"));
    const QCommandLineOption oPing(QStringLiteral("intervalo-ping"),
                                   QStringLiteral("Milliseconds between keep-alives."),
                                   QStringLiteral("MS"), QStringLiteral("30000"));
    const QCommandLineOption oTolerancia(
        QStringLiteral("tolerancia-ping"),
        QStringLiteral("Unanswered keep-alive ticks before a client is dropped."),
        QStringLiteral("N"), QStringLiteral("4"));
    const QCommandLineOption oEspera(
        QStringLiteral("espera-login"),
        QStringLiteral("Milliseconds a connection may stay without logging in."),
        QStringLiteral("MS"), QStringLiteral("300000"));
    const QCommandLineOption oRedirecionar(QStringLiteral("redirecionar"),
                                           QStringLiteral("Answer every login with a redirect."),
                                           QStringLiteral("HOST"));
    const QCommandLineOption oSenhaRapida(
        QStringLiteral("senha-rapida"),
        QStringLiteral("Cheapest password hashing (tests only; also MARAPA_SENHA_RAPIDA=1)."));
    const QCommandLineOption oMax(QStringLiteral("max-conexoes"),
                                  QStringLiteral("Most connections at once."), QStringLiteral("N"),
                                  QStringLiteral("1024"));
    const QCommandLineOption oFoto(QStringLiteral("tamanho-foto"),
                                   QStringLiteral("Largest photo accepted, in bytes."),
                                   QStringLiteral("BYTES"), QStringLiteral("65536"));
    const QCommandLineOption oPausa(
        QStringLiteral("pausa-quiz"),
        QStringLiteral("Milliseconds between a quiz question's end and the next."),
        QStringLiteral("MS"), QStringLiteral("5000"));
    p.addOptions({oEndereco, oPorta, oDados, oBanco, oControle, oPing, oTolerancia, oEspera,
                  oRedirecionar, oSenhaRapida, oMax, oFoto, oPausa});
    if (!p.parse(argumentos)) {
        *erro = p.errorText();
        return std::nullopt;
    }
    if (p.isSet(QStringLiteral("help"))) {
        *erro = p.helpText();
        return std::nullopt;
    }
    if (!p.positionalArguments().isEmpty()) {
        *erro = QStringLiteral("unexpected argument: ") + p.positionalArguments().first();
        return std::nullopt;
    }

    Opcoes o;
    if (!o.endereco.setAddress(p.value(oEndereco))) {
        *erro = QStringLiteral("invalid address: ") + p.value(oEndereco);
        return std::nullopt;
    }
    const auto porta = inteiro(p.value(oPorta), 0, 65535);
    const auto ping = inteiro(p.value(oPing), 10, 3600000);
    const auto tolerancia = inteiro(p.value(oTolerancia), 1, 1000);
    const auto espera = inteiro(p.value(oEspera), 10, 86400000);
    const auto maximo = inteiro(p.value(oMax), 1, 100000);
    const auto foto = inteiro(p.value(oFoto), 1, 16 * 1024 * 1024);
    const auto pausa = inteiro(p.value(oPausa), 0, 3600000);
    if (!porta || !ping || !tolerancia || !espera || !maximo || !foto || !pausa) {
        *erro = QStringLiteral("invalid numeric option");
        return std::nullopt;
    }
    o.porta = static_cast<quint16>(*porta);
    o.intervaloPing = *ping;
    o.toleranciaPing = *tolerancia;
    o.esperaLogin = *espera;
    o.maxConexoes = *maximo;
    o.tamanhoFoto = *foto;
    o.pausaQuiz = *pausa;
    if (p.isSet(oControle)) {
        const auto controle = inteiro(p.value(oControle), 0, 65535);
        if (!controle) {
            *erro = QStringLiteral("invalid control port");
            return std::nullopt;
        }
        o.controle = static_cast<quint16>(*controle);
    }
    o.dados = p.isSet(oDados)
                  ? p.value(oDados)
                  : QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                        .filePath(QStringLiteral("marapa-servidor"));
    o.banco = p.value(oBanco);
    o.redirecionar = p.value(oRedirecionar);
    o.senhaRapida =
        p.isSet(oSenhaRapida) || qEnvironmentVariableIntValue("MARAPA_SENHA_RAPIDA") == 1;
    return o;
}

} // namespace marapa::servidor
