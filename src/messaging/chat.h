#pragma once

#include "messaging/gravacaoconversa.h"
#include "platform/soquete.h"

#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class QTimer;

namespace marapa::core {
class Cliente;
}
namespace marapa::transferencias {
class Transferencias;
}

namespace marapa::mensagens {

/// One direct chat ("Conversa"): the peer's photo, the lines of both sides and the box to type
/// in, over a TCP connection of its own. The proposer listens (EsperarPor) and the player who
/// accepted connects (ConectarEm); either way the window starts minimized. Text travels raw,
/// in the wire's code page, with no terminator. "Gravar conversa" records the lines to a
/// file per peer.
class Chat : public QWidget
{
    Q_OBJECT

public:
    /// How long the acceptor waits for the proposer to answer.
    static constexpr int kEsperaConexaoMs = 30000;

    struct Linha
    {
        QString remetente;
        QString texto;
    };

    Chat(core::Cliente &cliente, transferencias::Transferencias *imagens,
         QWidget *parent = nullptr);
    ~Chat() override;

    /// Listens for `apelido` on the local address `local` (the one the server connection
    /// uses) and returns the port the system chose, or 0 when listening failed.
    quint16 EsperarPor(const QString &apelido, const QHostAddress &local);
    /// Connects to a proposal of `apelido`. Gives up with a message after kEsperaConexaoMs.
    void ConectarEm(const QHostAddress &host, quint16 porta, const QString &apelido);

    QString peer() const { return m_apelido; }
    bool conectado() const { return m_sck.State() == plataforma::Soquete::Conectado; }
    /// The lines shown, oldest first (system lines have no sender).
    const QList<Linha> &linhas() const { return m_linhas; }
    QLineEdit *txt() const { return m_txt; }
    QCheckBox *chk_Gravar() const { return m_chkGravar; }
    QTextEdit *area() const { return m_area; }
    plataforma::Soquete &sck() { return m_sck; }
    /// The recording's file for this peer.
    QString arquivoGravacao() const { return m_gravacao.caminho(m_apelido); }

    /// Shows a line; a system line (no sender) in the given colour.
    void adicionarLinha(const QString &remetente, const QString &texto,
                        const QColor &cor = QColor());

Q_SIGNALS:
    void conectou();

protected:
    void closeEvent(QCloseEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    void prepararPeer(const QString &apelido);
    void aoPedidoDeConexao();
    void aoConectar();
    void aoDadosChegarem();
    void aoFechar();
    void aoErro(int numero, const QString &descricao);
    void falhaAoConectar();
    void enviarTexto();
    void aoMarcarGravar(bool marcado);
    void gravar(const QString &remetente, const QString &texto);
    void renderizar(const Linha &linha, const QColor &cor);
    void aoFotoChegar(const QString &apelido, const QString &caminho);

    core::Cliente &m_cliente;
    QPointer<transferencias::Transferencias> m_imagens;
    plataforma::Soquete m_sck;
    GravacaoConversa m_gravacao;
    QString m_apelido;
    QList<Linha> m_linhas;
    QLabel *m_foto = nullptr;
    QLabel *m_destino = nullptr;
    QTextEdit *m_area = nullptr;
    QLineEdit *m_txt = nullptr;
    QCheckBox *m_chkGravar = nullptr;
    QTimer *m_espera = nullptr;
    QTimer *m_tmrAviso = nullptr;
    bool m_avisoAceso = false;
    /// The width of the name column (the widest sender so far).
    int m_larguraNome = 0;
};

} // namespace marapa::mensagens
