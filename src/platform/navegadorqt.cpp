/*
 * Fetches http and https pages with a network manager owned by the text browser, and shows each
 * reply's bytes as HTML in that read-only browser. navegar aborts any request in flight and keeps
 * the new one in m_pendente. aoConcluir acts only on the reply that is still pending, so late or
 * aborted replies are discarded. Each outcome reaches the listener through carregou.
 */
#include "platform/navegadorqt.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextBrowser>

namespace marapa::plataforma {

namespace {
constexpr qint64 kMaiorPagina = 4 * 1024 * 1024;
}

// The network manager is a child of the text browser, so it is destroyed along with it.
NavegadorQt::NavegadorQt() : m_texto(new QTextBrowser), m_rede(new QNetworkAccessManager(m_texto))
{
    m_texto->setOpenLinks(false);
    m_texto->setReadOnly(true);
    QObject::connect(m_rede, &QNetworkAccessManager::finished, m_texto,
                     [this](QNetworkReply *resposta) { aoConcluir(resposta); });
}

NavegadorQt::~NavegadorQt()
{
    // The control lives with its window once placed; an unplaced one goes with the browser.
    if (m_texto && !m_texto->parent())
        delete m_texto;
}

QWidget *NavegadorQt::controle()
{
    return m_texto;
}

void NavegadorQt::navegar(const QUrl &endereco)
{
    if (!m_texto)
        return;
    const QString esquema = endereco.scheme().toLower();
    if (esquema != QLatin1String("http") && esquema != QLatin1String("https")) {
        carregou(false);
        return;
    }
    // The page asked for before is dropped; its end is not reported.
    if (QNetworkReply *anterior = m_pendente) {
        m_pendente = nullptr;
        // m_pendente is cleared before abort, so the finished signal raised by the abort meets a
        // reply that no longer matches and reports nothing.
        anterior->abort();
    }
    QNetworkRequest pedido(endereco);
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                        QNetworkRequest::NoLessSafeRedirectPolicy);
    m_pendente = m_rede->get(pedido);
}

void NavegadorQt::aoConcluir(QNetworkReply *resposta)
{
    // Scheduled before any check, so every reply is freed, whether it is used or discarded.
    resposta->deleteLater();
    if (resposta != m_pendente)
        return;
    m_pendente = nullptr;
    if (resposta->error() != QNetworkReply::NoError) {
        carregou(false);
        return;
    }
    // At most kMaiorPagina bytes, 4 MiB, are read; the rest of a longer page is not shown.
    const QByteArray pagina = resposta->read(kMaiorPagina);
    if (m_texto)
        m_texto->setHtml(QString::fromUtf8(pagina));
    carregou(true);
}

} // namespace marapa::plataforma
