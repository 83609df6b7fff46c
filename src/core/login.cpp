/*
 * Carries out the login and account-creation exchanges with the server and turns each reply line
 * into a dialog, a redirect or a result. Identificar and Cadastrar each send one encoded request
 * in phase "1", then aguardarResposta pulls lines from the connection and hands each one to
 * tratarRespostaLogin or tratarRespostaCadastro until one of them stops waiting. On success the
 * player record is filled and a signal informs the windows, while a lost connection or a refused
 * unknown reply calls the encerrar callback. m_contaCriada links the two paths: Cadastrar sets it,
 * and a later successful login reads it.
 */
#include "core/login.h"

#include "core/protocolo/codificacao.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace marapa::core {

namespace Botoes = plataforma::Botoes;
namespace Resposta = plataforma::Resposta;

namespace {
const QString kTitulo = QStringLiteral("Marapa");
} // namespace

Login::Login(Cliente &cliente, QObject *parent) : QObject(parent), m_cliente(cliente) {}

bool Login::hostValido(const QString &host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    if (!QHostAddress(host).isNull())
        return true;
    // Otherwise the host must be dot-separated labels of 1 to 63 letters, digits or hyphens, none
    // starting or ending with a hyphen: "srv-1.exemplo" matches, while "-srv" and "a_b" do not.
    static const QRegularExpression nome(
        QStringLiteral("^(?:[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?\\.)*[A-Za-z0-9](?:[A-Za-"
                       "z0-9-]{0,61}[A-Za-z0-9])?$"));
    return nome.match(host).hasMatch();
}

void Login::encerrar()
{
    // Without a callback nothing ends, but the caller still receives its false result.
    if (m_encerrar)
        m_encerrar();
}

bool Login::respostaDesconhecida()
{
    const int r = m_cliente.dialogos().Mensagem(
        QStringLiteral("O servidor retornou uma mensagem desconhecida. Deseja continuar?"),
        Botoes::SimNao + Botoes::IconeErro, kTitulo);
    // Any answer other than Não, including closing the box, keeps waiting for a further line.
    if (r == Resposta::Nao) {
        encerrar();
        return false;
    }
    return true;
}

bool Login::aguardarResposta(const std::function<Resultado(const QString &)> &tratar)
{
    Conexao &conexao = m_cliente.conexao;
    // The connection lost during a login ends the program, except during an automatic
    // reconnection, which simply tries again later.
    const auto perdida = [this, &conexao] {
        if (!conexao.reconectando())
            encerrar();
        return false;
    };
    for (;;) {
        if (!conexao.conectado())
            return perdida();
        const QString linha = conexao.AguardarLinha();
        // An empty line is not a reply, so the wait repeats unless the connection has dropped in
        // the meantime.
        if (linha.isEmpty()) {
            if (!conexao.conectado())
                return perdida();
            continue;
        }
        const Resultado r = tratar(linha);
        // Only Sucesso and Redirecionar give true and Falha gives false, so callers tell success
        // from a redirect by the result they captured.
        if (r != Resultado::Esperar)
            return r == Resultado::Sucesso || r == Resultado::Redirecionar;
    }
}

Login::Resultado Login::tratarRespostaLogin(const QString &linha, const QString &apelido,
                                            QString &destino)
{
    plataforma::Dialogos &d = m_cliente.dialogos();
    const QString sucesso = QStringLiteral("$ ") + apelido;
    // Success is "$ " plus the nickname that was sent, optionally followed by " +".
    if (linha == sucesso || linha == sucesso + QStringLiteral(" +"))
        return Resultado::Sucesso;
    if (linha == QLatin1String("E nickinexistente")) {
        d.Mensagem(QStringLiteral("O apelido '") + apelido +
                       QStringLiteral("' não está cadastrado!"),
                   Botoes::IconeInformacao, kTitulo);
        // Clearing the nickname keeps the record showing that nobody is logged in.
        m_cliente.jogador.Apelido.clear();
        return Resultado::Falha;
    }
    if (linha.startsWith(QLatin1String("E nickinexistente"))) {
        // This longer form names the nickname itself. Skipping 18 characters drops "E
        // nickinexistente ", so the dialog shows the server's nickname rather than the one typed.
        d.Mensagem(QStringLiteral("O apelido '") + linha.mid(18) +
                       QStringLiteral("' não está cadastrado."),
                   Botoes::IconeInformacao, kTitulo);
        m_cliente.jogador.Apelido.clear();
        return Resultado::Falha;
    }
    if (linha == QLatin1String("E senha")) {
        d.Mensagem(QStringLiteral("Senha inválida!"), 0, kTitulo);
        return Resultado::Falha;
    }
    if (linha.startsWith(QLatin1String("E :"))) {
        d.Mensagem(QStringLiteral("O seguinte erro foi encontrado:\n") + linha.mid(3), 0, kTitulo);
        return Resultado::Falha;
    }
    if (linha.startsWith(QLatin1String("n# "))) {
        const int r = d.Mensagem(QStringLiteral("Há uma nova versão do Marapa disponível. Deseja "
                                                "atualizar a sua versão?"),
                                 Botoes::SimNao + Botoes::IconePergunta, kTitulo);
        if (r == Resposta::Sim && m_atualizar)
            m_atualizar(linha.mid(3));
        return Resultado::Esperar;
    }
    if (linha.startsWith(QLatin1String("---> "))) {
        // The redirect target is everything after "---> ", trimmed, and Identificar decides
        // whether it is usable.
        destino = linha.mid(5).trimmed();
        return Resultado::Redirecionar;
    }
    return respostaDesconhecida() ? Resultado::Esperar : Resultado::Falha;
}

bool Login::Identificar(const QString &apelido, const QString &senha)
{
    Conexao &conexao = m_cliente.conexao;
    int redirecionamentos = 0;
    while (conexao.conectado()) {
        // The password is checked inside the loop, so an empty one ends the call before anything
        // is sent on the first pass.
        if (senha.isEmpty()) {
            m_cliente.dialogos().Mensagem(QStringLiteral("Favor digitar sua senha!"),
                                          Botoes::IconeErro, kTitulo);
            return false;
        }
        conexao.setFase(QStringLiteral("1"));
        // The whole request is encoded and then ended by a raw newline, as in the encoding of "$
        // nick :pw" followed by '\n'.
        conexao.EnviarBruto(
            protocolo::codificar(QStringLiteral("$ ") + apelido + QStringLiteral(" :") + senha) +
            '\n');
        QString destino;
        Resultado resultado = Resultado::Falha;
        const bool respondeu = aguardarResposta([&](const QString &linha) {
            resultado = tratarRespostaLogin(linha, apelido, destino);
            return resultado;
        });
        // False covers both a refused login and a lost connection, and the dialogs have already
        // told the player.
        if (!respondeu)
            return false;
        if (resultado == Resultado::Sucesso) {
            sucessoDoLogin(apelido, senha);
            return true;
        }
        // A redirect: only a plain host, and not endlessly.
        if (++redirecionamentos > kMaximoRedirecionamentos || !hostValido(destino)) {
            // With the limit at 3, three redirects are followed and a fourth is refused. An empty
            // target or one that is not a plain host is refused at once.
            m_cliente.dialogos().Mensagem(QStringLiteral("O seguinte erro foi encontrado:\n") +
                                              QStringLiteral("---> ") + destino,
                                          0, kTitulo);
            return false;
        }
        // The next pass resends the same request to the new host on m_portaRedirecionamento. If
        // that connection fails, the loop ends with false.
        conexao.DesconectarServidor();
        conexao.sck().RemoteHost = destino;
        conexao.sck().RemotePort = m_portaRedirecionamento;
        conexao.ConectarServidor();
    }
    return false;
}

void Login::sucessoDoLogin(const QString &apelido, const QString &senha)
{
    Jogador &jogador = m_cliente.jogador;
    // Phase 0 releases the dispatcher before the friend list is sent as ordinary lines.
    m_cliente.conexao.setFase(QStringLiteral("0"));
    jogador.Senha = senha;
    jogador.Apelido = apelido;
    const auto amigos = m_cliente.config().lerSecao(QStringLiteral("Amigos"));
    if (!jogador.EsperarResposta)
        m_cliente.EnviarLinha(QStringLiteral("er -"));
    // Each key in the Amigos settings section becomes one "NL +name" line.
    for (const auto &amigo : amigos)
        m_cliente.EnviarLinha(QStringLiteral("NL +") + amigo.first);
    // mostrarPosicoes is false once Cadastrar has run on this object, whether or not that account
    // was created.
    Q_EMIT identificado(apelido, !m_contaCriada);
}

Login::Resultado Login::tratarRespostaCadastro(const QString &linha, const QString &apelido)
{
    plataforma::Dialogos &d = m_cliente.dialogos();
    // Unlike the login reply, only the exact "$ nick" form counts as success here.
    if (linha == QStringLiteral("$ ") + apelido)
        return Resultado::Sucesso;
    if (linha == QLatin1String("E cadastro")) {
        d.Mensagem(QStringLiteral("Ocorreu um erro e o cadastro não pode ser criado"), 0, kTitulo);
        return Resultado::Falha;
    }
    if (linha == QLatin1String("E nickexistente")) {
        d.Mensagem(QStringLiteral("O apelido '") + apelido +
                       QStringLiteral("' já foi cadastrado. Favor escolher outro."),
                   Botoes::IconeInformacao, kTitulo);
        return Resultado::Falha;
    }
    return respostaDesconhecida() ? Resultado::Esperar : Resultado::Falha;
}

bool Login::Cadastrar(const QString &apelido, const QString &senha)
{
    Jogador &jogador = m_cliente.jogador;
    // The player fields are filled before the request, and the failure path below clears only the
    // nickname.
    jogador.Apelido = apelido;
    jogador.EMail.clear();
    jogador.Nome.clear();
    jogador.Senha = senha;
    m_contaCriada = true;
    Conexao &conexao = m_cliente.conexao;
    conexao.setFase(QStringLiteral("1"));
    // The "$ + " prefix is what sets this request apart from Identificar's "$ ".
    conexao.EnviarBruto(
        protocolo::codificar(QStringLiteral("$ + ") + apelido + QStringLiteral(" :") + senha) +
        '\n');
    Resultado resultado = Resultado::Falha;
    const bool respondeu = aguardarResposta([&](const QString &linha) {
        resultado = tratarRespostaCadastro(linha, apelido);
        return resultado;
    });
    // respondeu is false both for Falha and for a lost connection, and both end below.
    if (respondeu && resultado == Resultado::Sucesso) {
        conexao.setFase(QStringLiteral("0"));
        // Without this the server echoes the player's own chat lines, which the rooms have
        // already shown.
        if (!jogador.EsperarResposta)
            m_cliente.EnviarLinha(QStringLiteral("er -"));
        Q_EMIT cadastrado(apelido);
        return true;
    }
    // A refused account leaves nobody logged in.
    jogador.Apelido.clear();
    return false;
}

} // namespace marapa::core
