#pragma once

#include "boardgames/salatabuleiro.h"

#include <QVector>

class QToolButton;

namespace marapa::regras {
class LogicaXadrez;
}

namespace marapa::boardgames {

class Capturadas;

/// The one window shared by every chess room: the board room with the chess rules, the
/// taken pieces, the promotion choice, the move list and the games saved in PGN.
class Canal02 : public SalaTabuleiro
{
    Q_OBJECT

public:
    explicit Canal02(core::Cliente &cliente, QWidget *parent = nullptr);

    regras::LogicaXadrez *logica() const { return m_logica; }
    /// The server's mate notice.
    bool Mate() const;
    void setMate();

    /// A move from the server (chess square codes; `peca` 1..4 for a promotion), with the
    /// remaining times after it (tenths).
    void Movimentar(int origem, int destino, int peca, qint64 brancasRestante,
                    qint64 pretasRestante);
    /// A watched or replayed move: only the mover's remaining time travels.
    void MovimentarComRestante(int origem, int destino, int peca, qint64 restante);
    /// Picks the promotion piece: 0 knight, 1 bishop, 2 rook, 3 queen.
    void escolherPromocao(int k);
    QWidget *pic_escolha() const { return m_escolha; }
    Capturadas *pic_Capturadas() const { return m_capturadas; }

    /// The finished game in PGN.
    QString partidaPgn() const;

    int vezAtual() const override;

protected:
    void posicaoInicial() override;
    QString anuncioMesa(const QString &brancas, const QString &pretas, int bt, int pt, int ba,
                        int pa, int movimentos, bool rating) const override;
    QString textoDaPartida() const override { return partidaPgn(); }
    QString formatoDaPartida() const override { return QStringLiteral("PGN"); }
    bool partidaComLances() const override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void enviarLance(int origem, int destino, int peca, int flag);
    void atualizarLista();
    void mostrarEscolha(int lado);
    QString resultadoPgn() const;

    regras::LogicaXadrez *m_logica = nullptr;
    Capturadas *m_capturadas = nullptr;
    QWidget *m_escolha = nullptr;
    QToolButton *m_imgEscolha[4] = {};
    bool m_mate = false;
};

} // namespace marapa::boardgames
