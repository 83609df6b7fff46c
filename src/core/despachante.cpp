#include "core/despachante.h"

#include <QLoggingCategory>
#include <exception>

Q_LOGGING_CATEGORY(lcDespachante, "marapa.despachante")

namespace marapa::core {

namespace {

// Tokens are a few characters long: compared here without a library call.
bool mesmoTexto(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

} // namespace

const QStringList &Despachante::tokensConhecidos()
{
    static const QStringList tokens = [] {
        QStringList t{// rooms
                      "=", "+", "s", "c", "C", "cM", "n",
                      // session and server messages
                      "m", "ms", "mb", "E", "O", "x", "P", "@", "%", "-", "\\", "[", "]", "<",
                      "conf", "|", "_", "aw", "xarb", "n#",
                      // transfers
                      "aBanner", "aExtra", "aFoto", "aImagem", "aSom", "aF", "aR", "b", "b-",
                      // quiz, arena, rankings, profiles, teams
                      "p", "pA", "f", "qa", "qaf", "qap", "R", "eR", "nJ", "I", "fi", "fia", "fib",
                      "fic", "fid", "fie", "fif", "eP", "eS", "edS", "$E", "e+", "efi", "qeqp_I",
                      // direct chat, friends, users
                      "Ex", "NL", "l", "LiO"};
        // Board games: the same commands for checkers ("d") and chess ("x").
        const QStringList comuns{"-",   "+o",  "-o",   "!",   "A",   "Ad", "C",  "cmd", "D+", "E?",
                                 "J",   "NR",  "O",    "OI",  "OT",  "O!", "OF", "P",   "R",  "Re",
                                 "ReI", "ReT", "ReNR", "Re!", "ReX", "T+", "X",  "Fim"};
        for (const QString &c : comuns) {
            t << QStringLiteral("d") + c << QStringLiteral("x") + c;
        }
        t << "xEM"
          << "xReM";
        return t;
    }();
    return tokens;
}

Despachante::Despachante(Conexao &conexao, plataforma::Dialogos &dialogos, QObject *parent)
    : QObject(parent), m_conexao(conexao), m_dialogos(dialogos)
{
    for (const QString &token : tokensConhecidos())
        m_tabela.insert(token, [](const Comando &) {});
}

void Despachante::registrar(const QString &token, Manipulador manipulador)
{
    m_tabela.insert(token, std::move(manipulador));
    m_ultimoResolvido = false;
}

const Despachante::Manipulador *Despachante::manipuladorDe(const QString &token) const
{
    const auto encontrado = m_tabela.constFind(token);
    return encontrado == m_tabela.constEnd() ? nullptr : &*encontrado;
}

void Despachante::ProcessarComandos()
{
    if (m_conexao.despachando())
        return;
    m_conexao.setDespachando(true);
    m_interromper = false;
    // Every unit waiting is taken in this run: a chunk, an empty line or a line of two or more
    // characters without a blank is dropped and the next one follows at once, so nothing
    // behind it waits for another pass or another arrival.
    while (m_conexao.receber()) {
        const QString &linha = m_conexao.buffer();
        qsizetype espaco;
        if (linha.size() <= 1) {
            // A one-character line is a token alone.
            if (linha.isEmpty())
                continue;
            espaco = linha[0] == QLatin1Char(' ') ? 0 : 1;
        } else {
            espaco = m_conexao.argumentos().fimDoToken();
            if (espaco < 0)
                continue;
        }
        if (espaco == 0)
            continue;
        if (!mesmoTexto(QStringView(linha).first(espaco), m_ultimoToken)) {
            m_ultimoToken = linha.left(espaco);
            m_ultimoResolvido = false;
        }
        if (!m_ultimoResolvido) {
            m_manipuladorDoUltimo = manipuladorDe(m_ultimoToken);
            m_ultimoResolvido = true;
        }

        executar(Comando{m_ultimoToken, linha, m_conexao.argumentos()}, m_manipuladorDoUltimo);
        if (m_interromper)
            break;
    }
    m_interromper = false;
    m_conexao.setDespachando(false);
}

void Despachante::tratar(const QString &linha)
{
    const QString token = protocolo::tokenDe(linha);
    if (!token.isEmpty())
        executar(Comando{token, linha, protocolo::Argumentos(linha)}, manipuladorDe(token));
}

void Despachante::executar(const Comando &comando, const Manipulador *manipulador)
{
    try {
        if (manipulador) {
            (*manipulador)(comando);
        } else if (!m_oferta || !m_oferta(comando.token, comando.linha)) {
            m_dialogos.Mensagem(QStringLiteral("Mensagem desconhecida: ") + comando.linha, 0,
                                QStringLiteral("Marapa"));
        }
    } catch (const std::exception &e) {
        qCWarning(lcDespachante) << "handler of" << comando.token << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcDespachante) << "handler of" << comando.token << "failed";
    }
}

} // namespace marapa::core
