#include "extension/servicocompartilhar.h"

#include "platform/dialogos.h"

#include <QDBusConnection>
#include <QTimer>

namespace marapa::extensao {

const QString ServicoCompartilhar::kPerguntaDesligar = QStringLiteral(
    "Um componente ActiveX está requerindo o desligamento da Marapa. Deseja desligá-lo?");

ServicoCompartilhar::ServicoCompartilhar(TabelaCompartilhamento &tabela,
                                         plataforma::Dialogos &dialogos, Anfitriao anfitriao,
                                         QObject *parent)
    : QObject(parent), m_tabela(tabela), m_dialogos(dialogos), m_anfitriao(std::move(anfitriao))
{
}

void ServicoCompartilhar::Descompartilhar(const QString &Objeto)
{
    m_tabela.descompartilhar(Objeto);
}

void ServicoCompartilhar::Registrar(const QString &Apelido)
{
    m_tabela.registrar(Apelido);
}

QString ServicoCompartilhar::DadoPendente()
{
    return QString();
}

void ServicoCompartilhar::Compartilhar(const QString &Objeto, const QString &Comando)
{
    m_tabela.compartilhar(Objeto, Comando);
}

void ServicoCompartilhar::Desconectar()
{
    m_tabela.avisarTodos(QStringLiteral("desconectar"));
}

void ServicoCompartilhar::CEnviar(const QString &Dat)
{
    // The line would reach the server as two: refuse it instead of sending half.
    if (Dat.contains(QLatin1Char('\n'))) {
        if (calledFromDBus())
            sendErrorReply(QDBusError::InvalidArgs,
                           QStringLiteral("A linha não pode conter quebra de linha."));
        return;
    }
    if (m_anfitriao.enviar)
        m_anfitriao.enviar(Dat);
}

QDBusVariant ServicoCompartilhar::Ler(const QString &Objeto)
{
    // A variant must hold something on the bus: false stands for "no such entry".
    const std::optional<QString> linha = m_tabela.ler(Objeto);
    return QDBusVariant(linha ? QVariant(*linha) : QVariant(false));
}

QDBusVariant ServicoCompartilhar::versao()
{
    return QDBusVariant(m_anfitriao.versao);
}

void ServicoCompartilhar::Desligar()
{
    if (calledFromDBus()) {
        setDelayedReply(true);
        m_desligamentos.append(Chamada{connection(), message()});
    }
    // A call that comes while the question is open gets the same answer.
    if (m_perguntando)
        return;
    m_perguntando = true;
    // The question is a modal dialog: ask it from the event loop, not inside the call.
    QTimer::singleShot(0, this, &ServicoCompartilhar::decidirDesligamento);
}

void ServicoCompartilhar::decidirDesligamento()
{
    bool desligar = true;
    if (m_anfitriao.conectado && m_anfitriao.conectado()) {
        const int resposta = m_dialogos.Mensagem(
            kPerguntaDesligar, plataforma::Botoes::SimNao | plataforma::Botoes::IconePergunta,
            QStringLiteral("Marapa"));
        desligar = resposta == plataforma::Resposta::Sim;
    }
    m_perguntando = false;
    const QList<Chamada> chamadas = std::exchange(m_desligamentos, {});
    for (const Chamada &chamada : chamadas)
        chamada.conexao.send(chamada.mensagem.createReply());
    if (!desligar)
        return;
    // A round trip to the bus on each connection: once the bus answers, the replies sent
    // before it have reached it, and the callers get them even though this process ends.
    for (const Chamada &chamada : chamadas) {
        chamada.conexao.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    }
    if (m_anfitriao.desligar)
        m_anfitriao.desligar();
}

} // namespace marapa::extensao
