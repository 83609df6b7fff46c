#pragma once

#include <QDialog>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTextBrowser;

namespace marapa::config {

/// The message of the day "Mensagem do Dia": a page loaded when the program starts. It shows
/// itself once both the page has loaded and start-up has got that far (see mostrarQuandoPronta);
/// a page that fails to load never pops it up, though the menu item still shows it.
class MsgDia : public QDialog
{
    Q_OBJECT

public:
    explicit MsgDia(QWidget *parent = nullptr);

    /// Starts loading the page.
    void carregar(const QUrl &pagina);
    /// Start-up got this far: shows the window if its page is in, else lets the page show it
    /// when it arrives.
    void mostrarQuandoPronta();
    /// "1" once the first of the page and start-up has arrived.
    QString Tag = QStringLiteral("0");
    bool falhou() const { return m_falhou; }
    QTextBrowser *navegador() const { return m_navegador; }

Q_SIGNALS:
    /// The page finished loading, or failed to.
    void concluida(bool ok);

protected:
    void hideEvent(QHideEvent *evento) override;

private:
    void aoConcluir(QNetworkReply *resposta);
    void terminar(bool ok, const QString &html);

    QTextBrowser *m_navegador = nullptr;
    QNetworkAccessManager *m_rede = nullptr;
    bool m_concluida = false;
    bool m_falhou = false;
};

} // namespace marapa::config
