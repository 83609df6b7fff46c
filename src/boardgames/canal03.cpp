#include "boardgames/canal03.h"

#include "boardgames/tabuleiro.h"

#include <QSplitter>

namespace marapa::boardgames {

Canal03::Canal03(core::Cliente &cliente, QWidget *parent) : janelas::SalaLista(cliente, parent)
{
    setObjectName(QStringLiteral("canal_03"));
    resize(820, 460);
    m_tabuleiro = new Tabuleiro(this);
    m_tabuleiro->setObjectName(QStringLiteral("Tabuleiro"));
    m_tabuleiro->setMinimumSize(280, 280);
    divisor()->insertWidget(0, m_tabuleiro);
    divisor()->setStretchFactor(0, 2);
}

} // namespace marapa::boardgames
