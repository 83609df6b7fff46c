#pragma once

#include "quiz/modelojogadores.h"

#include <QWidget>
#include <functional>

class QScrollBar;
class QToolBar;

namespace marapa::quiz {

/// The players bar "barra" at the right of a quiz room: the banner box at the top, the header
/// "Jogador"/"Pontos", one row per player with stars after the nickname, the selection bar
/// under the mouse, the scroll bar "ni_vs" and the toolbar "cmds" at the bottom.
class BarraJogadores : public QWidget
{
    Q_OBJECT

public:
    explicit BarraJogadores(QWidget *parent = nullptr);

    const ModeloJogadores &modelo() const { return m_modelo; }
    void MaisJogador(const QString &apelido, qint64 pontos);
    bool MenosJogador(const QString &apelido);
    bool Ponto(const QString &apelido, qint64 valor);
    bool definirPontos(const QString &apelido, qint64 pontos);
    bool marcarAusente(const QString &apelido, bool ausente);
    void Estrelar(ModeloJogadores::TipoEstrela tipo, const QString &argumento, int posicao);
    /// The chat form hides the points header and every row's points.
    void setPontosVisiveis(bool visiveis);
    bool pontosVisiveis() const { return m_pontosVisiveis; }

    QWidget *banner() const { return m_banner; }
    QScrollBar *ni_vs() const { return m_niVs; }
    void setCmds(QToolBar *cmds);
    /// Who is logged in, asked when a row is read.
    void setApelidoLocal(std::function<QString()> apelido) { m_apelidoLocal = std::move(apelido); }
    /// Row n's nickname as a screen reader says it: ", líder" after the players with the most
    /// points (when there are points), ", você" after the logged-in player, ", sem pontos"
    /// after a watcher.
    QString apelidoLegivel(int n) const;
    /// Row n's points as read; empty while the points are hidden.
    QString pontosLegiveis(int n) const;
    /// The nickname under the selection bar (empty when hidden).
    QString selecionado() const { return m_selecionado; }
    /// Top of row n in the bar as it is scrolled now, or -1 when the row is scrolled away.
    int topoDaLinha(int n) const;
    int alturaLinha() const;

    static constexpr int kAlturaBanner = 81;
    static constexpr int kTopoCabecalho = 84;
    static constexpr int kEsquerda = 4;

Q_SIGNALS:
    void apelidoClicado(const QString &apelido);
    void apelidoDuploClique(const QString &apelido);
    void menuApelido(const QString &apelido, const QPoint &global);

protected:
    void paintEvent(QPaintEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;
    void leaveEvent(QEvent *evento) override;
    void wheelEvent(QWheelEvent *evento) override;

private:
    void aposMudanca();
    /// The rows changed: assistive technology reads the table again.
    void avisarMudanca();
    int linhaEm(const QPoint &ponto) const;
    int baseDasLinhas() const;
    int topoDaBarraDeFerramentas() const;

    ModeloJogadores m_modelo;
    QWidget *m_banner = nullptr;
    QScrollBar *m_niVs = nullptr;
    QToolBar *m_cmds = nullptr;
    QString m_selecionado;
    int m_linhaSelecionada = 0;
    bool m_pontosVisiveis = true;
    std::function<QString()> m_apelidoLocal;
};

} // namespace marapa::quiz
