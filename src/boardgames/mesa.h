#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

namespace marapa::core {
class FonteImagens;
}
namespace marapa::janelas {
class Imagem;
}
namespace marapa::plataforma {
class Temporizador;
}

namespace marapa::boardgames {

/**
 * A table card: the small panel that stands for one proposed or running game in the tables
 * area of a board room. It shows the table number, the two seats (light on the left, dark on
 * the right) with nickname, photo and points, each side's clock settings, the move limit,
 * whether the game is friendly, and "Clique para jogar" over a free seat.
 *
 * A click on the card (its background, a photo, a crown or an invitation) raises Entrar; a
 * click on a nickname asks for that player's profile instead. The card keeps its fixed size.
 */
class Mesa : public QWidget
{
    Q_OBJECT

public:
    /// Which crown the card carries above the photos.
    enum class Jogo
    {
        Xadrez,
        Damas,
    };

    static constexpr int kLargura = 350;
    static constexpr int kAltura = 79;

    explicit Mesa(Jogo jogo = Jogo::Xadrez, QWidget *parent = nullptr);

    /// Photos come from here (asked of the server when missing); may be null.
    void setFonteImagens(core::FonteImagens *fonte);
    /// The logged-in nickname: over the free seat of its own table the card reads
    /// "Ninguém ainda" instead of the invitation.
    void setApelidoLocal(const QString &apelido) { m_apelidoLocal = apelido; }

    int Numero() const;
    void setNumero(int numero);
    /// The seats' nicknames; empty for a free seat.
    QString brancas() const;
    void setBrancas(const QString &apelido);
    QString pretas() const;
    void setPretas(const QString &apelido);
    int b_Tempo() const { return m_tempo[0]; }
    void setB_Tempo(int minutos) { definirTempo(0, minutos); }
    int p_Tempo() const { return m_tempo[1]; }
    void setP_Tempo(int minutos) { definirTempo(1, minutos); }
    int b_Adicional() const { return m_adicional[0]; }
    void setB_Adicional(int segundos) { definirAdicional(0, segundos); }
    int p_Adicional() const { return m_adicional[1]; }
    void setP_Adicional(int segundos) { definirAdicional(1, segundos); }
    int movimentos() const { return m_movimentos; }
    void setMovimentos(int limite);
    bool Amistoso() const;
    void setAmistoso(bool amistoso);
    QColor fundo() const { return m_fundo; }
    void setFundo(const QColor &cor);
    void Rating_Brancas(const QString &pontos) { definirRating(0, pontos); }
    void Rating_Pretas(const QString &pontos) { definirRating(1, pontos); }

    QSize sizeHint() const override { return {kLargura, kAltura}; }

Q_SIGNALS:
    /// The player clicked the card: join or watch this table.
    void Entrar();
    /// The player clicked a seat's nickname.
    void perfilPedido(const QString &apelido);

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void definirAssento(int lado, const QString &apelido);
    void definirTempo(int lado, int minutos);
    void definirAdicional(int lado, int segundos);
    void definirRating(int lado, const QString &pontos);
    void colorirPar(QLabel *const rotulos[2], int a, int b);
    void tentarFotos();
    QLabel *rotulo(const QString &nome, const QRect &geometria, const QColor &cor,
                   Qt::Alignment alinhamento);

    core::FonteImagens *m_fonte = nullptr;
    QString m_apelidoLocal;
    QString m_apelido[2];
    int m_tempo[2] = {15, 15};
    int m_adicional[2] = {0, 0};
    int m_movimentos = 0;
    QColor m_fundo;

    QLabel *m_titulo = nullptr;
    janelas::Imagem *m_foto[2] = {};
    janelas::Imagem *m_coroa[2] = {};
    QLabel *m_rating[2] = {};
    QLabel *m_nick[2] = {};
    QLabel *m_tempoRotulo[2] = {};
    QLabel *m_adicionalRotulo[2] = {};
    QLabel *m_limite = nullptr;
    QLabel *m_amistoso = nullptr;
    QLabel *m_anuncio[2] = {};
    plataforma::Temporizador *m_tmrLerfoto = nullptr;
    int m_tentativasFoto = 0;
};

} // namespace marapa::boardgames
