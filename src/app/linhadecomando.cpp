/*
 * Parses the program's arguments before any window exists. The result either lets the game start
 * or carries a text and an exit status to print. Qt's own options are registered hidden, so they
 * get past the parser and are left for QApplication. Help, version, unknown options and stray
 * positional arguments each end the parse with their own text, and concluir prints that text to
 * the stream the status chooses.
 */
#include "app/linhadecomando.h"

#include "platform/opcaodigitada.h"

#include <QCommandLineParser>
#include <cstdio>

namespace marapa::app {
namespace {

const QString kPrograma = QStringLiteral("marapa");

// The options QGuiApplication and QApplication take themselves; they pass through untouched.
void aceitarOpcoesDoQt(QCommandLineParser &p)
{
    // These options are given a value name, so the parser consumes the argument after them and
    // "-style fusion" is not read as a stray positional argument.
    static const char *const comValor[] = {"platform",      "platformpluginpath",
                                           "platformtheme", "plugin",
                                           "qmljsdebugger", "qwindowgeometry",
                                           "qwindowicon",   "qwindowtitle",
                                           "session",       "display",
                                           "geometry",      "name",
                                           "title",         "visual",
                                           "style",         "stylesheet",
                                           "fontengine",    "dialogs",
                                           "darkmode"};
    static const char *const semValor[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    for (const char *nome : comValor) {
        QCommandLineOption o(QString::fromLatin1(nome));
        o.setValueName(QStringLiteral("valor"));
        // Kept out of the parser's generated help.
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        p.addOption(o);
    }
    for (const char *nome : semValor) {
        QCommandLineOption o(QString::fromLatin1(nome));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        p.addOption(o);
    }
}

QString ajuda()
{
    return QStringLiteral(
        "Uso: marapa [opções]\n"
        "Cliente da rede de jogos Marapa: salas de perguntas, xadrez, damas e bate-papo.\n"
        "\n"
        "Opções:\n"
        "  -h, --help     Mostra esta ajuda e sai.\n"
        "  -v, --version  Mostra a versão e sai.\n"
        "\n"
        "As opções comuns dos programas Qt (-platform, -style, …) também valem.\n"
        "O servidor vem do arquivo servidor.tqd da pasta do programa (linha 1: endereço,\n"
        "linha 2: porta) ou das configurações. Veja marapa(6).\n");
}

} // namespace

LinhaDeComando lerLinhaDeComando(const QStringList &argumentos, const QString &versao)
{
    QCommandLineParser p;
    // In this mode single-dash words such as "-platform" or "-help" are read as long options, the
    // form Qt programs accept, instead of as strings of single letters.
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption oAjuda(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption oVersao(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    p.addOptions({oAjuda, oVersao});
    aceitarOpcoesDoQt(p);

    const QString dica = QStringLiteral(" Use '%1 --help' para ver as opções.").arg(kPrograma);
    // When the parse fails, the first unknown option is named in the form opcaoComoDigitada
    // recovers from the raw arguments, e.g. "marapa: opção desconhecida '--foo'." followed by the
    // hint. Other errors use the parser's own text. Both end with status 2.
    if (!p.parse(argumentos)) {
        const QStringList desconhecidas = p.unknownOptionNames();
        const QString motivo =
            desconhecidas.isEmpty()
                ? p.errorText()
                : QStringLiteral("opção desconhecida '%1'.")
                      .arg(plataforma::opcaoComoDigitada(desconhecidas.first(), argumentos));
        return {false, 2, kPrograma + QStringLiteral(": ") + motivo + dica};
    }
    // Help is checked before version, so it wins when both are given. Both end with status 0, so
    // concluir writes them to standard output.
    if (p.isSet(oAjuda))
        return {false, 0, ajuda()};
    if (p.isSet(oVersao))
        return {false, 0, kPrograma + QLatin1Char(' ') + versao + QLatin1Char('\n')};
    // Only the first positional argument is named in the message.
    if (!p.positionalArguments().isEmpty()) {
        return {false, 2,
                kPrograma +
                    QStringLiteral(": argumento inesperado '%1'.")
                        .arg(p.positionalArguments().first()) +
                    dica};
    }
    // A default result has jogar true, so main goes on and starts the program.
    return {};
}

int concluir(const LinhaDeComando &linha)
{
    // Converted to the local 8-bit encoding for the C streams.
    const QByteArray texto = linha.texto.toLocal8Bit();
    // Status 0 writes the text as it is, since help and version already end in a newline. Any
    // other status writes to standard error and adds the newline.
    if (linha.codigo == 0) {
        std::fputs(texto.constData(), stdout);
    } else {
        std::fputs(texto.constData(), stderr);
        std::fputc('\n', stderr);
    }
    return linha.codigo;
}

} // namespace marapa::app
