/*
 * Runs the server executable as a child process on loopback, asking for port 0 for both the game
 * and the control port, then learns the ports it really bound from "porta N" and "controle N"
 * lines on its standard output. controlar opens a new TCP connection per request, sends it encoded
 * with a line feed and reads back one line or a list closed by "fim". iniciar must succeed before
 * porta, portaControle or controlar are useful. The destructor and parar both stop the process
 * with terminate, then kill.
 */
#include "apoio/servidor_local.h"

#include "core/protocolo/codificacao.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTcpSocket>

#if defined(Q_OS_LINUX)
#include <csignal>
#include <sys/prctl.h>
#endif

namespace marapa::teste {

ServidorLocal::ServidorLocal(QStringList argumentos) : m_argumentos(std::move(argumentos)) {}

ServidorLocal::~ServidorLocal()
{
    // A running server gets 5 s to end after terminate before kill; the last wait lets it finish
    // before m_processo is destroyed.
    if (m_processo.state() != QProcess::NotRunning) {
        m_processo.terminate();
        if (!m_processo.waitForFinished(5000))
            m_processo.kill();
        m_processo.waitForFinished(1000);
    }
}

QString ServidorLocal::executavel()
{
    // The environment variable takes precedence over the build-time path; the bare name is left
    // for QProcess to find.
    const QString env = qEnvironmentVariable("MARAPA_SERVIDOR");
    if (!env.isEmpty())
        return env;
#ifdef MARAPA_SERVIDOR_EXE
    return QStringLiteral(MARAPA_SERVIDOR_EXE);
#else
    return QStringLiteral("marapa-servidor");
#endif
}

QString ServidorLocal::pastaDados() const
{
    // The temporary folder is used only when no folder was set and iniciar has already created
    // one; before that this is empty.
    return m_pastaDados.isEmpty() && m_temporaria ? m_temporaria->path() : m_pastaDados;
}

bool ServidorLocal::iniciar(int esperaMs)
{
    // Created once and kept, so a later iniciar on the same object reuses the same data folder.
    if (m_pastaDados.isEmpty() && !m_temporaria)
        m_temporaria = std::make_unique<QTemporaryDir>();
    QStringList args{QStringLiteral("--endereco"),    QStringLiteral("127.0.0.1"),
                     QStringLiteral("--porta"),       QStringLiteral("0"),
                     QStringLiteral("--controle"),    QStringLiteral("0"),
                     QStringLiteral("--dados"),       pastaDados(),
                     QStringLiteral("--senha-rapida")};
    args += m_argumentos;
    // Cleared so a failed start cannot report the ports of an earlier run.
    m_porta = m_portaControle = 0;
    if (qEnvironmentVariableIntValue("MARAPA_SERVIDOR_LOG") == 1)
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    else
        m_processo.setStandardErrorFile(QProcess::nullDevice());
#if defined(Q_OS_LINUX)
    // A test that crashes takes its server with it instead of leaving it to hold the run.
    m_processo.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    m_processo.start(executavel(), args);
    if (!m_processo.waitForStarted(esperaMs))
        return false;
    static const QRegularExpression linhaPorta(QStringLiteral("^(porta|controle) (\\d+)$"));
    const QDeadlineTimer prazo(esperaMs);
    while (!prazo.hasExpired() && (m_porta == 0 || m_portaControle == 0)) {
        // Blocks for output only when no complete line is buffered; a deadline with no new output
        // ends the loop.
        if (!m_processo.canReadLine() &&
            !m_processo.waitForReadyRead(static_cast<int>(prazo.remainingTime())))
            break;
        while (m_processo.canReadLine()) {
            const QString linha = QString::fromUtf8(m_processo.readLine()).trimmed();
            const auto m = linhaPorta.match(linha);
            // Other output lines are skipped; "controle 41234" sets m_portaControle to 41234.
            if (!m.hasMatch())
                continue;
            const auto valor = static_cast<quint16>(m.captured(2).toUInt());
            (m.captured(1) == QLatin1String("porta") ? m_porta : m_portaControle) = valor;
        }
    }
    return m_porta != 0 && m_portaControle != 0;
}

QStringList ServidorLocal::controlar(const QString &pedido, int esperaMs)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), m_portaControle);
    if (!socket.waitForConnected(esperaMs))
        return {};
    socket.write(protocolo::codificar(pedido) + '\n');
    // These requests answer with several lines closed by "fim"; every other request answers with a
    // single line.
    const bool lista = pedido.startsWith(QLatin1String("recebidas ")) ||
                       pedido == QLatin1String("conectados") || pedido == QLatin1String("mesas");
    QStringList resposta;
    const QDeadlineTimer prazo(esperaMs);
    while (!prazo.hasExpired()) {
        while (socket.canReadLine()) {
            QString linha = protocolo::decodificar(socket.readLine());
            linha.chop(1);
            if (!lista)
                return {linha};
            // Inside a list, a line starting with "erro" becomes the whole answer instead of the
            // lines gathered so far.
            if (linha == QLatin1String("fim") || linha.startsWith(QLatin1String("erro")))
                return linha == QLatin1String("fim") ? resposta : QStringList{linha};
            resposta.append(linha);
        }
        if (!socket.waitForReadyRead(static_cast<int>(prazo.remainingTime())))
            break;
    }
    // A timeout or a closed connection returns an empty list, even when part of a list had already
    // arrived.
    return {};
}

bool ServidorLocal::parar(int esperaMs)
{
    if (m_processo.state() == QProcess::NotRunning)
        return m_processo.exitStatus() == QProcess::NormalExit && m_processo.exitCode() == 0;
    m_processo.terminate();
    // A server that does not end after terminate is killed and reported as false.
    if (!m_processo.waitForFinished(esperaMs)) {
        m_processo.kill();
        m_processo.waitForFinished(1000);
        return false;
    }
    return m_processo.exitStatus() == QProcess::NormalExit && m_processo.exitCode() == 0;
}

} // namespace marapa::teste
