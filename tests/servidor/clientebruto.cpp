/*
 * A bare TCP client for server tests: it connects, announces itself, logs in and then collects
 * what the server sends. Incoming bytes go through a framer. Fragment frames are queued as raw
 * bytes. Text lines are decoded, then either echoed when they are pings and ping replies are on,
 * or else queued and signalled. The waiting methods run short local event loops until a condition
 * on those queues or on the socket holds or a deadline passes. They remove the line or fragment
 * they matched, so each one is consumed once.
 */
#include "clientebruto.h"

#include "core/protocolo/codificacao.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace marapa::teste {

ClienteBruto::ClienteBruto(QObject *parent) : QObject(parent)
{
    connect(&m_socket, &QTcpSocket::readyRead, this, &ClienteBruto::ler);
}

bool ClienteBruto::conectar(quint16 porta, int esperaMs)
{
    // A source address set in m_origem is bound first; a failed bind returns false without any
    // attempt to connect.
    if (!m_origem.isNull() && !m_socket.bind(m_origem))
        return false;
    m_socket.connectToHost(m_endereco, porta);
    return m_socket.waitForConnected(esperaMs);
}

void ClienteBruto::anunciar()
{
    enviar(QStringLiteral("# 1 4 2"));
    enviar(QStringLiteral("P 0"));
}

void ClienteBruto::enviar(const QString &linha)
{
    // Each line is encoded with the protocol codec and ends in a newline.
    enviarBytes(protocolo::codificar(linha) + '\n');
}

void ClienteBruto::enviarBytes(const QByteArray &bytes)
{
    m_socket.write(bytes);
    // Flushing writes the bytes at once, so they can reach the server before the next wait.
    m_socket.flush();
}

// Reuses an open connection. The reply is the first queued line starting with "$ ", "E " or "--->
// ", awaited for up to 10 seconds. An empty string means there was no connection or no reply in
// time.
QString ClienteBruto::entrar(quint16 porta, const QString &apelido, const QString &senha,
                             bool criar)
{
    if (!conectado() && !conectar(porta))
        return {};
    anunciar();
    enviar((criar ? QStringLiteral("$ + ") : QStringLiteral("$ ")) + apelido +
           QStringLiteral(" :") + senha);
    QString resposta;
    esperarAte(
        [&]() {
            for (qsizetype i = 0; i < m_linhas.size(); ++i) {
                const QString &l = m_linhas[i];
                if (l.startsWith(QLatin1String("$ ")) || l.startsWith(QLatin1String("E ")) ||
                    l.startsWith(QLatin1String("---> "))) {
                    resposta = m_linhas.takeAt(i);
                    return true;
                }
            }
            return false;
        },
        10000);
    return resposta;
}

void ClienteBruto::ler()
{
    m_enquadrador.adicionar(m_socket.readAll());
    while (m_enquadrador.temCompleto()) {
        const protocolo::Quadro q = m_enquadrador.proximo();
        if (q.tipo == protocolo::Quadro::Tipo::Fragmento) {
            // The fragment's prefix bytes stay in front of its data.
            m_fragmentos.append(q.prefixo + q.dados);
        } else if (q.tipo == protocolo::Quadro::Tipo::Linha) {
            const QString linha = protocolo::decodificar(q.dados);
            // Pings are sent back unchanged and never enter the line queue or the signal.
            if (m_responderPing && linha.startsWith(QLatin1String("P "))) {
                enviar(linha);
                continue;
            }
            m_linhas.append(linha);
            Q_EMIT linhaRecebida(linha);
        }
    }
}

bool ClienteBruto::esperarAte(const std::function<bool()> &pronto, int esperaMs)
{
    const QDeadlineTimer prazo(esperaMs);
    while (!pronto()) {
        if (prazo.hasExpired())
            return false;
        QEventLoop laco;
        // Wakes every 20 ms, or sooner near the deadline, and also on new data or a disconnect, so
        // that pronto is checked again after each of these events.
        QTimer::singleShot(std::min<qint64>(20, prazo.remainingTime()), &laco, &QEventLoop::quit);
        connect(&m_socket, &QTcpSocket::readyRead, &laco, &QEventLoop::quit);
        connect(&m_socket, &QTcpSocket::disconnected, &laco, &QEventLoop::quit);
        laco.exec();
    }
    return true;
}

QString ClienteBruto::esperar(const QString &prefixo, int esperaMs)
{
    QString achada;
    esperarAte(
        [&]() {
            for (qsizetype i = 0; i < m_linhas.size(); ++i) {
                if (m_linhas[i].startsWith(prefixo)) {
                    achada = m_linhas.takeAt(i);
                    return true;
                }
            }
            return false;
        },
        esperaMs);
    return achada;
}

bool ClienteBruto::nenhuma(const QString &prefixo, int esperaMs)
{
    // True when no line with the prefix arrived in time. The wait lasts the full time when nothing
    // matches, and a matching line is consumed.
    return esperar(prefixo, esperaMs).isNull();
}

QByteArray ClienteBruto::esperarFragmento(int esperaMs)
{
    // Returns an empty array on timeout.
    if (!esperarAte([&]() { return !m_fragmentos.isEmpty(); }, esperaMs))
        return {};
    return m_fragmentos.takeFirst();
}

bool ClienteBruto::esperarFechamento(int esperaMs)
{
    return esperarAte([&]() { return m_socket.state() == QAbstractSocket::UnconnectedState; },
                      esperaMs);
}

} // namespace marapa::teste
