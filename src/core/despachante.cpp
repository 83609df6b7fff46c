#include "core/despachante.h"

#include <QLoggingCategory>
#include <exception>

Q_LOGGING_CATEGORY(lcDespachante, "marapa.despachante")

namespace marapa::core {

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
        const QStringList comuns{"-",  "+o", "-o",  "!",   "A",    "Ad",  "C",   "cmd", "D+",
                                 "E?", "J",  "NR",  "O",   "OI",   "OT",  "O!",  "OF",  "P",
                                 "R",  "Re", "ReI", "ReT", "ReNR", "Re!", "ReX", "T+",  "X"};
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
}

void Despachante::ProcessarComandos()
{
    if (m_conexao.despachando())
        return;
    m_conexao.setDespachando(true);
    m_interromper = false;
    for (;;) {
        const QString devolvido = m_conexao.ReceberLinha();
        QString linha = m_conexao.buffer();
        if (devolvido.size() <= 1) {
            if (linha.size() != 1)
                break;
            linha += QLatin1Char(' ');
        }
        const qsizetype espaco = linha.indexOf(QLatin1Char(' '));
        if (espaco < 0)
            break;
        const QString token = linha.left(espaco);
        if (token.isEmpty())
            continue;

        executar(Comando{token, m_conexao.buffer(), m_conexao.argumentos()});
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
        executar(Comando{token, linha, protocolo::Argumentos(linha)});
}

void Despachante::executar(const Comando &comando)
{
    const auto manipulador = m_tabela.constFind(comando.token);
    try {
        if (manipulador != m_tabela.constEnd()) {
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
