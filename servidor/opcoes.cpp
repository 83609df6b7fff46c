/*
 * Parses the server's command line into an Opcoes value or into a result that stops the program.
 * Help and version text exit with code 0, and a one-line refusal exits with code 2. The options
 * are built once into one list, which serves both the parser and the help text, so an added option
 * appears in both. Numeric values are checked against ranges and the first bad one is reported.
 * The data folder defaults to the user's generic data location.
 */
#include "opcoes.h"

#include "platform/opcaodigitada.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

namespace marapa::servidor {
namespace {

/// The help text: usage, then every option with its value and default.
QString ajuda(const QList<QCommandLineOption> &opcoes)
{
    QString texto = QStringLiteral("Uso: marapa-servidor [opções]\n"
                                   "Servidor de jogos local da rede Marapa: contas, salas de "
                                   "perguntas, xadrez, damas e bate-papo.\n\nOpções:\n");
    for (const QCommandLineOption &o : opcoes) {
        QStringList nomes;
        for (const QString &nome : o.names())
            nomes << (nome.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nome;
        QString esquerda = QStringLiteral("  ") + nomes.join(QStringLiteral(", "));
        if (!o.valueName().isEmpty())
            esquerda += QLatin1Char(' ') + o.valueName();
        QString descricao = o.description();
        if (!o.defaultValues().isEmpty())
            descricao +=
                QStringLiteral(" Padrão: ") + o.defaultValues().constFirst() + QLatin1Char('.');
        // Names and value are padded to 38 columns so the descriptions line up. A longer left part
        // just pushes its description to the right.
        texto += esquerda.leftJustified(38) + QLatin1Char(' ') + descricao + QLatin1Char('\n');
    }
    texto += QStringLiteral("\nOs dados ficam em $XDG_DATA_HOME/marapa-servidor sem --dados. "
                            "Veja marapa-servidor(6).\n");
    return texto;
}

} // namespace

QString Opcoes::arquivoBanco() const
{
    // Without --banco the file is marapa.db in the data folder: with --dados /srv/m it is
    // /srv/m/marapa.db.
    return banco.isEmpty() ? QDir(dados).filePath(QStringLiteral("marapa.db")) : banco;
}

LinhaDeComando lerLinhaDeComando(const QStringList &argumentos, const QString &versao)
{
    const QString programa = QStringLiteral("marapa-servidor");
    // Every refusal exits with code 2 and points the user to --help.
    const auto recusar = [&programa](const QString &motivo) {
        return LinhaDeComando{
            std::nullopt, 2,
            programa + QStringLiteral(": ") + motivo +
                QStringLiteral(". Use '%1 --help' para ver as opções.").arg(programa)};
    };

    // The value name and default are optional. A default also shows in the help as "Padrão: ...".
    const auto opcao = [](const char *nome, const char *descricao, const char *valor = nullptr,
                          const char *padrao = nullptr) {
        QCommandLineOption o(QString::fromLatin1(nome), QString::fromUtf8(descricao));
        if (valor)
            o.setValueName(QString::fromUtf8(valor));
        if (padrao)
            o.setDefaultValue(QString::fromLatin1(padrao));
        return o;
    };
    const QCommandLineOption oAjuda(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                    QStringLiteral("Mostra esta ajuda e sai."));
    const QCommandLineOption oVersao(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Mostra a versão e sai."));
    const auto oEndereco =
        opcao("endereco", "Endereço em que o servidor escuta.", "ENDEREÇO", "127.0.0.1");
    const auto oPorta = opcao("porta", "Porta do jogo (0 = qualquer porta livre).", "N", "8000");
    const auto oDados = opcao("dados", "Pasta dos dados.", "PASTA");
    const auto oBanco =
        opcao("banco", "Arquivo do banco de dados (padrão PASTA/marapa.db).", "ARQUIVO");
    const auto oControle = opcao(
        "controle", "Porta de controle para testes, em 127.0.0.1 (0 = qualquer porta livre).", "N");
    const auto oPing =
        opcao("intervalo-ping", "Milissegundos entre dois sinais de vida (\"P\").", "MS", "30000");
    const auto oTolerancia = opcao(
        "tolerancia-ping", "Sinais de vida sem resposta antes de derrubar o cliente.", "N", "4");
    const auto oEspera = opcao(
        "espera-login", "Milissegundos que uma conexão pode ficar sem entrar.", "MS", "30000");
    const auto oRedirecionar =
        opcao("redirecionar", "Responde a todo login com um redirecionamento.", "HOST");
    const auto oSenhaRapida = opcao(
        "senha-rapida", "Cálculo de senhas mais barato (só testes; também MARAPA_SENHA_RAPIDA=1).");
    const auto oMax = opcao("max-conexoes", "Conexões ao mesmo tempo.", "N", "1024");
    const auto oFoto = opcao("tamanho-foto", "Maior foto aceita, em bytes.", "BYTES", "65536");
    const auto oPausa =
        opcao("pausa-quiz", "Milissegundos entre o fim de uma pergunta do quiz e a próxima.", "MS",
              "5000");
    const auto oSemLogin = opcao("sem-login-por-endereco",
                                 "Conexões de um endereço que ainda não entraram.", "N", "8");
    const auto oAtraso =
        opcao("atraso-login",
              "Primeira espera, que dobra, da resposta a senhas erradas repetidas (0 = nenhuma).",
              "MS", "1000");
    const auto oLinhas =
        opcao("orcamento-linhas", "Linhas por segundo que uma conexão pode enviar.", "TAXA:RAJADA",
              "30:200");
    const auto oDifusao =
        opcao("orcamento-difusao", "Linhas por segundo que chegam aos outros (salas, conversa).",
              "TAXA:RAJADA", "4:20");
    const auto oExcesso =
        opcao("tolerancia-excesso",
              "Milissegundos acima do orçamento antes de a conexão ser derrubada.", "MS", "10000");
    const QList<QCommandLineOption> todas{
        oAjuda, oVersao,     oEndereco, oPorta,        oDados,       oBanco,  oControle,
        oPing,  oTolerancia, oEspera,   oRedirecionar, oSenhaRapida, oMax,    oFoto,
        oPausa, oSemLogin,   oAtraso,   oLinhas,       oDifusao,     oExcesso};

    QCommandLineParser p;
    p.addOptions(todas);
    if (!p.parse(argumentos)) {
        const QStringList desconhecidas = p.unknownOptionNames();
        if (!desconhecidas.isEmpty()) {
            return recusar(
                QStringLiteral("opção desconhecida '%1'")
                    .arg(plataforma::opcaoComoDigitada(desconhecidas.first(), argumentos)));
        }
        // The other refusal of the parser: an option that takes a value came last without one.
        return recusar(QStringLiteral("falta o valor da opção '%1'").arg(argumentos.last()));
    }
    // Help is checked before version, so giving both prints the help.
    if (p.isSet(oAjuda))
        return {std::nullopt, 0, ajuda(todas)};
    if (p.isSet(oVersao))
        return {std::nullopt, 0, programa + QLatin1Char(' ') + versao + QLatin1Char('\n')};
    // Positional arguments are refused only after help and version, so "--help extra" still prints
    // the help.
    if (!p.positionalArguments().isEmpty()) {
        return recusar(
            QStringLiteral("argumento inesperado '%1'").arg(p.positionalArguments().first()));
    }

    Opcoes o;
    if (!o.endereco.setAddress(p.value(oEndereco)))
        return recusar(QStringLiteral("endereço inválido '%1'").arg(p.value(oEndereco)));
    QString invalida;
    // A value out of range or not an integer records a message only if none is recorded yet, and
    // returns the minimum. So every option is still read, and the first bad one in this order is
    // the one reported.
    const auto inteiro = [&p, &invalida](const QCommandLineOption &opcao, int minimo, int maximo) {
        bool ok = false;
        const int valor = p.value(opcao).toInt(&ok);
        if (ok && valor >= minimo && valor <= maximo)
            return valor;
        if (invalida.isEmpty())
            invalida = QStringLiteral("valor inválido '%1' da opção '--%2' (de %3 a %4)")
                           .arg(p.value(opcao), opcao.names().constFirst())
                           .arg(minimo)
                           .arg(maximo);
        return minimo;
    };
    const auto taxa = [&p, &invalida](const QCommandLineOption &opcao) {
        const auto t = Taxa::ler(p.value(opcao));
        if (!t && invalida.isEmpty())
            invalida = QStringLiteral("valor inválido '%1' da opção '--%2' (TAXA:RAJADA)")
                           .arg(p.value(opcao), opcao.names().constFirst());
        // A value Taxa::ler rejects becomes a default Taxa, and is refused below like a bad
        // integer.
        return t.value_or(Taxa{});
    };
    // Port 0 passes the range, so the system may pick a free port.
    o.porta = static_cast<quint16>(inteiro(oPorta, 0, 65535));
    o.intervaloPing = inteiro(oPing, 10, 3600000);
    o.toleranciaPing = inteiro(oTolerancia, 1, 1000);
    o.esperaLogin = inteiro(oEspera, 10, 86400000);
    o.maxConexoes = inteiro(oMax, 1, 100000);
    o.tamanhoFoto = inteiro(oFoto, 1, 16 * 1024 * 1024);
    o.pausaQuiz = inteiro(oPausa, 0, 3600000);
    o.semLoginPorEndereco = inteiro(oSemLogin, 1, 100000);
    o.atrasoLogin = inteiro(oAtraso, 0, 3600000);
    // The budget holds the per-connection rate, the broadcast rate and the grace time, in that
    // order.
    o.orcamento = {taxa(oLinhas), taxa(oDifusao), inteiro(oExcesso, 0, 3600000)};
    // Only when given: without --controle the field keeps the value Opcoes gives it.
    if (p.isSet(oControle))
        o.controle = static_cast<quint16>(inteiro(oControle, 0, 65535));
    // The values read above are used only when nothing was refused. One bad value discards the
    // whole result.
    if (!invalida.isEmpty())
        return recusar(invalida);
    o.dados = p.isSet(oDados)
                  ? p.value(oDados)
                  : QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                        .filePath(QStringLiteral("marapa-servidor"));
    // Empty when not given, which arquivoBanco reads as the default path.
    o.banco = p.value(oBanco);
    o.redirecionar = p.value(oRedirecionar);
    // The environment variable turns this on only when it parses to the integer 1.
    o.senhaRapida =
        p.isSet(oSenhaRapida) || qEnvironmentVariableIntValue("MARAPA_SENHA_RAPIDA") == 1;
    return {o, 0, {}};
}

} // namespace marapa::servidor
