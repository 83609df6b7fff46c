#pragma once

#include "quiz/barrarolagem.h"
#include "quiz/desenhozt.h"
#include "quiz/medidastexto.h"
#include "quiz/textomoldado.h"

#include <QFontMetrics>
#include <QHash>
#include <QPixmap>
#include <QWidget>
#include <deque>
#include <functional>

namespace marapa::plataforma {
class Relogio;
}

namespace marapa::quiz {

/// What a chat line is: a player's line, a question or answer of the quiz, or a notice of
/// the system.
enum class TipoLinha
{
    Jogador,
    Pergunta,
    Sistema
};

/// One chat line: who, when, what (with its style codes), and how it is drawn.
struct LinhaChat
{
    QString origem;
    QString texto;
    QString quando;
    TipoLinha tipo = TipoLinha::Jogador;
    QFont fonte;
    QColor cor;
    mutable DesenhoZt desenho;
    mutable int larguraDesenho = -1;
    mutable int larguraOrigem = -1; ///< the nickname's width in the bold nickname font
    mutable QString legivel;        ///< as assistive technology reads it, once it was asked for
    mutable bool legivelPronto = false;
};

/// The chat area "área" with its scroll bar "vs": the room's lines, numbered from 1, drawn from
/// the line the scroll bar selects upwards, each with its nickname and time at the left. Only
/// visible lines are drawn, and each line keeps its layout until its width or font changes.
/// Lines arriving at the bottom move what is shown up and draw only themselves, at most once
/// a frame while they keep coming. At most `MSGS_MAX` lines are kept; older ones are dropped.
class AreaMensagens : public QWidget
{
    Q_OBJECT

public:
    AreaMensagens(int &msgsMax, const plataforma::Relogio &relogio, QWidget *parent = nullptr);

    /// Appends line n = nMensagens() + 1; returns n.
    int adicionar(LinhaChat linha);
    int nMensagens() const { return m_nMensagens; }
    /// The oldest line that can still be reached (0 until lines are dropped).
    int minimo() const;
    /// Line n, or null when it was dropped or never existed.
    const LinhaChat *linha(int n) const;
    void colorir(int n, const QColor &cor);
    void definirFonte(int n, const QFont &fonte);
    /// Destroys every line: the chat starts again at line 1.
    void limpar();
    /// Draws the chat again; lines whose width or font changed are laid out again.
    void OrganizarMensagens();

    /// The chat as assistive technology reads it, oldest line first, one line of text per
    /// chat line: "origin: text (time)", notices without origin or time, the style codes
    /// dropped and the faces in words. Every change is reported to it as text inserted or
    /// removed.
    const QString &textoLegivel() const;
    /// Where line n starts in textoLegivel(); -1 when it is not kept.
    int inicioLegivel(int n) const;
    /// Line n as it reads there; empty when it is not kept.
    QString linhaLegivel(int n) const;

    QScrollBar *vs() const { return m_vs; }
    int LarguraApelido() const { return m_larguraApelido; }
    /// The line at the bottom at the last layout.
    int vsa() const { return m_vsa; }

    /// Photos of the senders at the left of the last ten lines.
    void setFotos(bool fotos);
    bool fotos() const { return m_fotos; }
    void setFonteFotos(std::function<QPixmap(const QString &apelido)> fonte)
    {
        m_fonteFotos = std::move(fonte);
    }

    static QFont fonteApelido(bool negrito);
    static QFont fonteQuando();

Q_SIGNALS:
    /// The nickname of a player's line was clicked.
    void apelidoClicado(const QString &apelido);
    /// The right button was released over the chat.
    void menuPedido(const QPoint &global);
    /// Shift and Ctrl were held while a button was pressed.
    void capPedido();
    /// The mouse moved over the chat.
    void mouseSobre();

protected:
    void paintEvent(QPaintEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void wheelEvent(QWheelEvent *evento) override;

private:
    struct Colocada
    {
        int n;
        QRect apelido;
        QRect linha;
    };

    /// Drops the oldest lines above the cap; returns how many.
    int descartarAntigas();
    static const QString &legivel(const LinhaChat &linha);
    const DesenhoZt &desenhoDe(const LinhaChat &linha, int largura) const;
    /// Everything but the scroll bar.
    QRect areaDoTexto() const;
    int larguraTexto() const;
    int larguraOrigem(const LinhaChat &linha) const;
    /// Draws what changed at the next frame.
    void agendarQuadro();
    void aplicarQuadro();
    /// How far the lines added since the last drawing move what is shown up, or -1 when
    /// what was drawn cannot simply be moved.
    int subidaDasNovas(int novas) const;
    /// How far below the top edge the time labels and faces of lines a whole drawing leaves
    /// out reach (0 when none does).
    int alcanceForaDoTopo() const;
    QPixmap fotoDe(const QString &apelido);
    void reduzirLimiteSeLento(qint64 inicio);

    int &m_msgsMax;
    const plataforma::Relogio &m_relogio;
    std::deque<LinhaChat> m_linhas;
    int m_primeira = 1;
    int m_nMensagens = 0;
    int m_larguraApelido = 0;
    int m_vsa = 0;
    bool m_fotos = false;
    BarraRolagem *m_vs = nullptr;
    QVector<Colocada> m_colocadas;
    QFontMetrics m_fmNegrito;
    QFontMetrics m_fmQuando;
    // Nicknames and time labels come back line after line: each is shaped once.
    mutable MoldesGuardados m_apelidosNegrito;
    mutable MedidasTexto m_medidas; ///< of the lines' fonts, kept from line to line
    MoldesGuardados m_apelidosNormal;
    MoldesGuardados m_quandos;
    int m_novasPendentes = 0; ///< lines added at the bottom since the last drawing
    bool m_inteiroPendente = false;
    bool m_quadroAgendado = false;
    // The readable text is built when it is first read (or a screen reader listens), and kept
    // up to date from then on; until then lines cost nothing more.
    mutable QString m_textoLegivel;
    mutable bool m_textoLegivelPronto = false;
    std::function<QPixmap(const QString &)> m_fonteFotos;
    QHash<QString, QPixmap> m_fotosConhecidas;
};

} // namespace marapa::quiz
