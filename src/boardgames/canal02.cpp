#include "boardgames/canal02.h"

namespace marapa::boardgames {

Canal02::Canal02(core::Cliente &cliente, QWidget *parent) : janelas::SalaLista(cliente, parent)
{
    setObjectName(QStringLiteral("canal_02"));
    setWindowTitle(QStringLiteral("Xadrez"));
}

QString Canal02::textoPontos(qint32 pontos, qint32 jogos) const
{
    return QStringLiteral("%1 (%2)").arg(pontos).arg(jogos);
}

} // namespace marapa::boardgames
