#pragma once

#include "platform/navegador.h"

#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;
class QTextBrowser;

namespace marapa::plataforma {

/// The browser over a read-only text browser: http and https pages are fetched and shown as
/// rich text (no scripts, no plug-ins); other schemes are refused.
class NavegadorQt : public Navegador
{
public:
    NavegadorQt();
    ~NavegadorQt() override;

    QWidget *controle() override;
    void navegar(const QUrl &endereco) override;

private:
    void aoConcluir(QNetworkReply *resposta);

    QPointer<QTextBrowser> m_texto;
    QNetworkAccessManager *m_rede = nullptr;
    QPointer<QNetworkReply> m_pendente;
};

} // namespace marapa::plataforma
