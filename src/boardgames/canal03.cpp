#include "boardgames/canal03.h"

#include "boardgames/tabuleiro.h"

#include <QLayout>
#include <QSplitter>

namespace marapa::boardgames {

Canal03::Canal03(core::Cliente &cliente, QWidget *parent) : janelas::SalaLista(cliente, parent)
{
    setObjectName(QStringLiteral("canal_03"));
    resize(820, 520);
    m_tabuleiro = new Tabuleiro(this);
    m_tabuleiro->setObjectName(QStringLiteral("Tabuleiro"));
    m_tabuleiro->setAccessibleName(QStringLiteral("Tabuleiro"));
    m_tabuleiro->setMinimumSize(240, 240);

    // The board takes the left; chat and players stack on the right.
    auto *externo = new QSplitter(Qt::Horizontal, this);
    externo->setChildrenCollapsible(false);
    delete layout()->replaceWidget(divisor(), externo);
    divisor()->setOrientation(Qt::Vertical);
    externo->addWidget(m_tabuleiro);
    externo->addWidget(divisor());
    externo->setStretchFactor(0, 3);
    externo->setStretchFactor(1, 2);
    divisor()->setStretchFactor(0, 3);
    divisor()->setStretchFactor(1, 1);
}

} // namespace marapa::boardgames
