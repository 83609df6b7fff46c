#include "boardgames/canal02.h"

namespace marapa::boardgames {

Canal02::Canal02(core::Cliente &cliente, QWidget *parent) : janelas::SalaLista(cliente, parent)
{
    setObjectName(QStringLiteral("canal_02"));
    setWindowTitle(QStringLiteral("Xadrez"));
}

QString Canal02::textoJogador(const QString &apelido, qint32 pontos, qint32 jogos) const
{
    return QStringLiteral("%1  (%2, %3 partidas)").arg(apelido).arg(pontos).arg(jogos);
}

} // namespace marapa::boardgames
