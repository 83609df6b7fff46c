/*
 * Shows the message of the day in a text browser, fed either from a local file or through a
 * network request. Both paths end in terminar, which fills the browser and emits concluida. Two
 * events have to meet before the window pops up on its own: the page arriving and start-up calling
 * mostrarQuandoPronta. Tag and m_concluida record which came first, so the second one shows the
 * window. A failed load never takes part in this.
 */
#include "config/msgdia.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace marapa::config {

namespace {
/// Larger pages are not a message of the day.
constexpr qint64 kTamanhoMaximo = 512 * 1024;
} // namespace

MsgDia::MsgDia(QWidget *parent) : QDialog(parent), m_rede(new QNetworkAccessManager(this))
{
    setObjectName(QStringLiteral("msgdia"));
    setWindowTitle(QStringLiteral("Mensagem do Dia"));
    m_navegador = new QTextBrowser(this);
    m_navegador->setObjectName(QStringLiteral("navegador"));
    m_navegador->setOpenExternalLinks(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navegador);
    resize(480, 360);
    connect(m_rede, &QNetworkAccessManager::finished, this, &MsgDia::aoConcluir);
}

void MsgDia::carregar(const QUrl &pagina)
{
    m_concluida = false;
    m_falhou = false;
    if (pagina.isLocalFile()) {
        // A page of the program's own folder: read at once, reported from the event loop.
        QFile f(pagina.toLocalFile());
        // An unopenable file, or one over 512 KiB, counts as a failure and gets the error text.
        const bool ok = f.open(QIODevice::ReadOnly) && f.size() <= kTamanhoMaximo;
        const QString html = ok ? QString::fromUtf8(f.readAll()) : QString();
        // Queued so that the result arrives after carregar returns, as a network reply would; a
        // caller that connects to concluida after carregar still sees it.
        QMetaObject::invokeMethod(
            this, [this, ok, html] { terminar(ok, html); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest pedido(pagina);
    pedido.setTransferTimeout(15000);
    pedido.setMaximumRedirectsAllowed(3);
    m_rede->get(pedido);
}

void MsgDia::aoConcluir(QNetworkReply *resposta)
{
    // Deferred deletion keeps the reply readable for the rest of this call.
    resposta->deleteLater();
    const bool ok = resposta->error() == QNetworkReply::NoError;
    // Network pages are cut at kTamanhoMaximo bytes instead of being refused.
    terminar(ok, ok ? QString::fromUtf8(resposta->read(kTamanhoMaximo)) : QString());
}

void MsgDia::terminar(bool ok, const QString &html)
{
    if (ok)
        m_navegador->setHtml(html);
    else
        m_navegador->setPlainText(QStringLiteral("A mensagem do dia não pôde ser carregada."));
    m_falhou = !ok;
    Q_EMIT concluida(ok);
    if (!ok)
        return;
    // Start-up first: mostrarQuandoPronta set Tag to "1", m_concluida is false, so the window
    // shows now. Page first: Tag is set to "1" below, and the later mostrarQuandoPronta shows it.
    // A failure returned above without touching Tag.
    if (Tag == QLatin1String("1") && !m_concluida) {
        show();
        return;
    }
    Tag = QStringLiteral("1");
    m_concluida = true;
}

void MsgDia::mostrarQuandoPronta()
{
    if (Tag == QLatin1String("1"))
        show();
    else
        Tag = QStringLiteral("1");
}

void MsgDia::hideEvent(QHideEvent *evento)
{
    QDialog::hideEvent(evento);
    // Hands the focus back to the owner window once the message is hidden.
    if (QWidget *dono = parentWidget())
        dono->activateWindow();
}

} // namespace marapa::config
