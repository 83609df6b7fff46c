#pragma once

#include "mainwindow/janelasala.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace marapa::plataforma {
class Temporizador;
}

namespace marapa::janelas {

class NavegadorBanner;
class SelecaoJogadores;

/// A room window that shows its chat lines and its players as plain lists, with an input line
/// that sends chat to the room. The room kinds build on it.
class SalaLista : public JanelaSala
{
    Q_OBJECT

public:
    explicit SalaLista(core::Cliente &cliente, QWidget *parent = nullptr);

    void CH_Msg(const QString &origem, const QString &mensagem) override;
    /// A colour other than 0 (black) paints the whole line, its origin as well as its text.
    void CH_Msg(const QString &origem, const QString &mensagem, const QColor &cor) override;
    void MaisJogador(const QString &apelido, qint32 pontos, qint32 jogos = 0) override;
    void MenosJogador(const QString &apelido) override;
    int nMensagens() const override { return m_nMensagens; }
    void colorirMensagem(int n, const QColor &cor) override;
    bool marcarAusente(const QString &apelido, bool ausente) override;
    void limparBanner() override;
    bool mostrarBanner(const QString &nome, const QUrl &pagina) override;
    void agendarBanner(const QString &nome) override;

    /// The chat lines kept, oldest first, as "origin: text" (notices without origin).
    QStringList linhas() const override;
    /// The text colour of chat line n.
    QColor corDaMensagem(int n) const;
    /// The colour of the origin ("Tabuleiro 5: ") of chat line n; invalid without an origin.
    QColor corDaOrigem(int n) const;
    QTreeWidget *jogadores() const { return m_jogadores; }
    /// The selection bar of the players list (its menu and double click).
    SelecaoJogadores *selecao() const { return m_selecao; }
    NavegadorBanner *ie() const { return m_ie; }
    QLineEdit *txt() const override { return m_txt; }
    QSize tamanhoProjetado() const override { return {640, 420}; }

protected:
    /// The area beside the lists where a room kind puts its own controls (a board).
    QSplitter *divisor() const { return m_divisor; }
    /// Hides the points column (chat rooms).
    void setPontosVisiveis(bool visiveis);
    /// The second column of a player's row.
    virtual QString textoPontos(qint32 pontos, qint32 jogos) const;

private:
    void enviarTexto();
    QTreeWidgetItem *linhaJogador(const QString &apelido) const;
    int blocoDaMensagem(int n) const;
    /// Paints line n from the character `inicio` of its block (after the time) to its end.
    void colorirDesde(int n, int propriedadeInicio, const QColor &cor);

    QSplitter *m_divisor = nullptr;
    QPlainTextEdit *m_mensagens = nullptr;
    QTreeWidget *m_jogadores = nullptr;
    SelecaoJogadores *m_selecao = nullptr;
    QLineEdit *m_txt = nullptr;
    QLabel *m_banner = nullptr;
    NavegadorBanner *m_ie = nullptr;
    plataforma::Temporizador *m_bannerTmr = nullptr;
    int m_nMensagens = 0;
};

} // namespace marapa::janelas
