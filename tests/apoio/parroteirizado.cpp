/*
 * A loopback test server that accepts any number of clients, splits what each one sends into
 * lines, records them and writes back scripted replies. aoConectar wires each new socket's
 * readyRead to aoLer, which keeps a per-socket buffer so a line split across reads is only handled
 * once its line feed arrives. The wait helpers poll while processing events, which is what lets
 * connections and reads be delivered at all.
 */
#include "apoio/parroteirizado.h"

#include <QDeadlineTimer>
#include <QTest>

namespace marapa::teste {

ParRoteirizado::ParRoteirizado(quint16 porta, QObject *parent) : QObject(parent)
{
    connect(&m_servidor, &QTcpServer::newConnection, this, &ParRoteirizado::aoConectar);
    m_servidor.listen(QHostAddress::LocalHost, porta);
}

void ParRoteirizado::aoConectar()
{
    // Drains every pending connection, since several may queue before this slot runs; appending
    // keeps the newest last, which cliente() relies on.
    while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
        ++conexoesAceitas;
        m_clientes.append(s);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { aoLer(s); });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
}

void ParRoteirizado::aoLer(QTcpSocket *s)
{
    const QByteArray novos = s->readAll();
    bytes += novos;
    QByteArray &parcial = m_parciais[s];
    parcial += novos;
    qsizetype fim;
    // Only complete lines leave the buffer: receiving "a\nb" records "a" and keeps "b" until its
    // line feed comes.
    while ((fim = parcial.indexOf('\n')) >= 0) {
        const QString linha = QString::fromLatin1(parcial.left(fim));
        parcial.remove(0, fim + 1);
        linhas << linha;
        Q_EMIT linhaRecebida(linha);
        // The reply goes to the socket that sent the line, not to the newest client.
        const auto resposta = m_respostas.constFind(linha);
        if (resposta != m_respostas.constEnd())
            s->write(*resposta);
    }
}

void ParRoteirizado::enviar(const QByteArray &dados)
{
    if (QTcpSocket *s = cliente())
        s->write(dados);
}

void ParRoteirizado::fecharCliente()
{
    if (QTcpSocket *s = cliente())
        s->disconnectFromHost();
}

bool ParRoteirizado::aguardarLinha(const QString &linha, int limiteMs)
{
    QDeadlineTimer prazo(limiteMs);
    // qWait processes events every 10 ms; the list is checked again after the deadline so a late
    // arrival still counts.
    while (!linhas.contains(linha) && !prazo.hasExpired())
        QTest::qWait(10);
    return linhas.contains(linha);
}

bool ParRoteirizado::aguardarConexoes(int quantidade, int limiteMs)
{
    QDeadlineTimer prazo(limiteMs);
    while (conexoesAceitas < quantidade && !prazo.hasExpired())
        QTest::qWait(10);
    return conexoesAceitas >= quantidade;
}

} // namespace marapa::teste
