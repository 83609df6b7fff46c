#include "quiz/canal01.h"

namespace marapa::quiz {

Canal01::Canal01(core::Cliente &cliente, QWidget *parent) : janelas::SalaLista(cliente, parent)
{
    setObjectName(QStringLiteral("canal_01"));
}

void Canal01::aoEntrar(int limite, int valor)
{
    tmp_limite = static_cast<qint16>(limite);
    Valorizacao = static_cast<qint16>(valor);
    Ordem = 1;
}

} // namespace marapa::quiz
