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

LinhaDeComando lerLinhaDeComando(const QStringList &argumentos, const QString &versao)
{
    const QString programa = QStringLiteral("marapa-servidor");
    const auto recusar = [&programa](QString motivo) {
        if (motivo.endsWith(QLatin1Char('.')))
            motivo.chop(1);
        return LinhaDeComando{std::nullopt, 2,
                              programa + QStringLiteral(": ") + motivo +
                                  QStringLiteral(". Try '%1 --help'.").arg(programa)};
    };

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Marapa local game server"));
    p.addHelpOption();
    p.addVersionOption();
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
        QStringLiteral("MS"), QStringLiteral("30000"));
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
    const QCommandLineOption oSemLogin(
        QStringLiteral("sem-login-por-endereco"),
        QStringLiteral("Connections of one address that have not logged in yet."),
        QStringLiteral("N"), QStringLiteral("8"));
    const QCommandLineOption oAtraso(
        QStringLiteral("atraso-login"),
        QStringLiteral("First delay, doubling, after repeated failed logins (0 = none)."),
        QStringLiteral("MS"), QStringLiteral("1000"));
    const QCommandLineOption oLinhas(QStringLiteral("orcamento-linhas"),
                                     QStringLiteral("Lines a second a connection may send."),
                                     QStringLiteral("RATE:BURST"), QStringLiteral("30:200"));
    const QCommandLineOption oDifusao(
        QStringLiteral("orcamento-difusao"),
        QStringLiteral("Lines a second that others get (rooms, chat, messages)."),
        QStringLiteral("RATE:BURST"), QStringLiteral("4:20"));
    const QCommandLineOption oExcesso(
        QStringLiteral("tolerancia-excesso"),
        QStringLiteral("Milliseconds a connection may stay over budget before it is dropped."),
        QStringLiteral("MS"), QStringLiteral("10000"));
    p.addOptions({oEndereco, oPorta, oDados, oBanco, oControle, oPing, oTolerancia, oEspera,
                  oRedirecionar, oSenhaRapida, oMax, oFoto, oPausa, oSemLogin, oAtraso, oLinhas,
                  oDifusao, oExcesso});
    if (!p.parse(argumentos)) {
        return recusar(p.errorText());
    }
    if (p.isSet(QStringLiteral("help")))
        return {std::nullopt, 0, p.helpText()};
    if (p.isSet(QStringLiteral("version")))
        return {std::nullopt, 0, programa + QLatin1Char(' ') + versao + QLatin1Char('\n')};
    if (!p.positionalArguments().isEmpty()) {
        return recusar(QStringLiteral("unexpected argument: ") + p.positionalArguments().first());
    }

    Opcoes o;
    if (!o.endereco.setAddress(p.value(oEndereco))) {
        return recusar(QStringLiteral("invalid address: ") + p.value(oEndereco));
    }
    const auto porta = inteiro(p.value(oPorta), 0, 65535);
    const auto ping = inteiro(p.value(oPing), 10, 3600000);
    const auto tolerancia = inteiro(p.value(oTolerancia), 1, 1000);
    const auto espera = inteiro(p.value(oEspera), 10, 86400000);
    const auto maximo = inteiro(p.value(oMax), 1, 100000);
    const auto foto = inteiro(p.value(oFoto), 1, 16 * 1024 * 1024);
    const auto pausa = inteiro(p.value(oPausa), 0, 3600000);
    const auto semLogin = inteiro(p.value(oSemLogin), 1, 100000);
    const auto atraso = inteiro(p.value(oAtraso), 0, 3600000);
    const auto excesso = inteiro(p.value(oExcesso), 0, 3600000);
    const auto linhas = Taxa::ler(p.value(oLinhas));
    const auto difusao = Taxa::ler(p.value(oDifusao));
    if (!porta || !ping || !tolerancia || !espera || !maximo || !foto || !pausa || !semLogin ||
        !atraso || !excesso || !linhas || !difusao) {
        return recusar(QStringLiteral("invalid numeric option"));
    }
    o.porta = static_cast<quint16>(*porta);
    o.intervaloPing = *ping;
    o.toleranciaPing = *tolerancia;
    o.esperaLogin = *espera;
    o.maxConexoes = *maximo;
    o.tamanhoFoto = *foto;
    o.pausaQuiz = *pausa;
    o.semLoginPorEndereco = *semLogin;
    o.atrasoLogin = *atraso;
    o.orcamento = {*linhas, *difusao, *excesso};
    if (p.isSet(oControle)) {
        const auto controle = inteiro(p.value(oControle), 0, 65535);
        if (!controle) {
            return recusar(QStringLiteral("invalid control port"));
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
    return {o, 0, {}};
}

} // namespace marapa::servidor
