#pragma once

#include "boardgames/salatabuleiro.h"

namespace marapa::regras {
class LogicaDamas;
}

namespace marapa::boardgames {

/// The window of one checkers room (8x8 or 10x10): the board room with the draughts rules,
/// captures entered jump by jump, the move list and the games saved in PDN. Any number of
/// checkers rooms may be open at once; each is addressed by its room id.
class Canal03 : public SalaTabuleiro
{
    Q_OBJECT

public:
    /// `tamanho` is 8 for the room of 64 squares, 10 for the room of 100.
    explicit Canal03(core::Cliente &cliente, int tamanho = 8, QWidget *parent = nullptr);

    regras::LogicaDamas *logica() const { return m_logica; }

    /// One step from the server (square indexes), with the remaining times after it (tenths).
    void Movimentar(int origem, int destino, qint64 brancasRestante, qint64 pretasRestante);
    /// A watched or replayed step: only the mover's remaining time travels.
    void MovimentarComRestante(int origem, int destino, qint64 restante);

    /// The game shown, in PDN.
    QString partidaPdn() const;

    int vezAtual() const override;

protected:
    void posicaoInicial() override;
    QString anuncioMesa(const QString &brancas, const QString &pretas, int bt, int pt, int ba,
                        int pa, int movimentos, bool rating) const override;
    QString textoDaPartida() const override { return partidaPdn(); }
    QString formatoDaPartida() const override { return QStringLiteral("PDN"); }
    bool partidaComLances() const override;

private:
    void enviarLance(int origem, int destino);
    /// "Captura obrigatória" over the board, naming the pieces that must capture.
    void exigirCaptura(const QVector<int> &pecas);
    void atualizarLista();

    regras::LogicaDamas *m_logica = nullptr;
};

} // namespace marapa::boardgames
