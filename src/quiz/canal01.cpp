#include "quiz/canal01.h"

namespace marapa::quiz {

Canal01::Canal01(core::Cliente &cliente, QWidget *parent) : janelas::SalaLista(cliente, parent)
{
    setObjectName(QStringLiteral("canal_01"));
}

QString Canal01::textoJogador(const QString &apelido, qint32 pontos, qint32 jogos) const
{
    return m_batePapo ? apelido : SalaLista::textoJogador(apelido, pontos, jogos);
}

} // namespace marapa::quiz
