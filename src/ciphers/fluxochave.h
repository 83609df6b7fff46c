#pragma once

#include <QByteArray>

namespace marapa::cifras {

/// The key stream of the text cipher. The index walks the key up and down (1, 2, …, K, K−1,
/// …, 1, 2, …); at each turn at the top the working key is evolved (when evolution is on) and
/// at each turn at the bottom it is shuffled once. Depends only on the key and the flag.
class FluxoChave
{
public:
    /// The key must have at least two bytes.
    FluxoChave(const QByteArray &chave, bool evoluir);

    /// The key code for the next text position.
    quint8 Proximo();

private:
    QByteArray m_chave;
    bool m_evoluir = true;
    int m_indice = 0; // 1-based once started
    int m_direcao = 1;
};

} // namespace marapa::cifras
